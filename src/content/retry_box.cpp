/*
 * Builds two one-button boxes on the shared popup: one that a routine waits for, and one that
 * closes the game.
 */
#include "content/retry_box.h"

#include "content/temp_string.h"
#include "engine/core/engine.h"
#include "ui/common_popup.h"

// Takes the text by value, because the routine may outlive the caller's string.
Routine askToRetry(std::string text, bool animated) {
    CommonPopup::setButtonZone(CommonPopup::BoxType::ok_only);
    CommonPopup::set_ok_btn_text(TempString::RETRY_DOWNLOAD_BTN);
    if (animated) {
        co_await CommonPopup::msg_box(text);
    } else {
        co_await CommonPopup::msg_box_with_task(text);
    }
    // The button text belongs to the shared popup, so it is put back for the next box.
    CommonPopup::reset_OKBtn_text();
}

void quitAfterBox(const std::string& text, Action beforeQuit) {
    CommonPopup::msg_box(CommonPopup::BoxType::ok_only, text, false, [beforeQuit = std::move(beforeQuit)] {
        if (beforeQuit) beforeQuit();
        Engine::current().requestQuit();
    });
}
