#pragma once
// An input sink for the window tests: it writes down every event the window
// hands on, in the order it came, so a test can compare the whole sequence.

#include <string>
#include <vector>

#include "platform/host.h"

namespace kobri {

struct RecordingSink : InputSink {
    std::vector<std::string> events;
    bool allowClose = false;
    void OnKeyDown(int vk, int shift) noexcept override {
        events.push_back("down " + std::to_string(vk) + "/" + std::to_string(shift));
    }
    void OnKeyUp(int vk, int) noexcept override { events.push_back("up " + std::to_string(vk)); }
    void OnMouseDown(int b, double x, double y) noexcept override {
        events.push_back("press " + std::to_string(b) + " " + std::to_string(int(x)) + "," +
                         std::to_string(int(y)));
    }
    void OnMouseMove(double x, double y) noexcept override {
        events.push_back("move " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void OnDoubleClick(double, double) noexcept override { events.push_back("dbl"); }
    void OnExitStripHover() noexcept override { events.push_back("strip"); }
    bool OnCloseRequest() noexcept override {
        events.push_back("close");
        return allowClose;
    }
    void OnTimer(int id) noexcept override { events.push_back("timer " + std::to_string(id)); }
};

}  // namespace kobri
