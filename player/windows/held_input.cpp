#include "player/windows/held_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kobri {

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Enter:
        case QEvent::Leave:
            return true;
        default:
            return false;
    }
}

}  // namespace

HeldInput::HeldInput(QWidget& window, const QWidget& exitBar) : window_(window), exitBar_(exitBar) {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput() {
    QCoreApplication::instance()->removeEventFilter(this);
    for (Held& held : held_)
        if (held.receiver) QCoreApplication::postEvent(held.receiver, held.event.release());
}

bool HeldInput::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsInput(event->type())) return false;
    // Held where they reach the controls, once Qt has routed them (the
    // window system's events reach the window's QWindow first); controls
    // of other windows (dialogs) are not the game's.
    const auto* control = qobject_cast<const QWidget*>(receiver);
    if (!control || (control != &window_ && !window_.isAncestorOf(control))) return false;
    if (control == &exitBar_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        return false;
    held_.push_back(Held{receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

}  // namespace kobri
