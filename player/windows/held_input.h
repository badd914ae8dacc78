#pragma once
// While a waited sound effect plays, the game takes no input: the keys,
// clicks and moves that reach the game window meanwhile are held and handed
// on, in their order, when the sound has ended. A close request alone is
// taken at once, from the window system (title-bar button, Alt+F4) or as a
// press on the exit bar, so that closing never waits for a sound.
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace kobri {

class HeldInput : public QObject {
  public:
    // Holds the input of window and of its controls; presses on exitBar
    // pass.
    HeldInput(QWidget& window, const QWidget& exitBar);
    // Posts the held events to their controls, to be handled at the next
    // turn of the event loop.
    ~HeldInput() override;

    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    QWidget& window_;
    const QWidget& exitBar_;
    std::vector<Held> held_;
};

}  // namespace kobri
