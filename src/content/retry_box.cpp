#include "content/retry_box.h"

#include "content/temp_string.h"
#include "ui/common_popup.h"

Routine askToRetry(std::string text, bool animated) {
    CommonPopup::setButtonZone(CommonPopup::BoxType::ok_only);
    CommonPopup::set_ok_btn_text(TempString::RETRY_DOWNLOAD_BTN);
    if (animated) {
        co_await CommonPopup::msg_box(text);
    } else {
        co_await CommonPopup::msg_box_with_task(text);
    }
    CommonPopup::reset_OKBtn_text();
}
