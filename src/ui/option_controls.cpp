/*
 * Connects toggles and sliders to the settings behind them. A change of the widget becomes
 * currentValue, then the label is refreshed, and then the value handler is told. init supplies the
 * handlers, and an empty label handler leaves an earlier one in place. On number controls,
 * applyPosition turns a bar position into a value, and moveTo goes the other way.
 */
#include "ui/option_controls.h"

#include "engine/core/format.h"
#include "engine/core/numbers.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

REGISTER_COMPONENT(UIX_ToggleOptionControl, Component, needRestartAtChange, defaultValue, targetLabel, targetToggle,
                   reset);
OPTIONAL_FIELDS(UIX_ToggleOptionControl, targetLabel, targetToggle);
REGISTER_COMPONENT(NumberOptionControl, Component, needRestartAtChange, minValue, maxValue, defaultValue,
                   scrollbarSteps, suffixString, sbMain, valueLabel, reset);
OPTIONAL_FIELDS(NumberOptionControl, sbMain, valueLabel);
REGISTER_COMPONENT(UIX_NumberOptionScrollbarControl, NumberOptionControl);
REGISTER_COMPONENT(UIX_NumberOptionSliderControl, NumberOptionControl, NumberOfScrollingOn, scrollingStepUnit);
REGISTER_COMPONENT(UIX_TextValueFromSliderValue, Component, onSliderValueChanged_TextChange);

void UIX_ToggleOptionControl::onCreate() {
    if (!targetToggle) targetToggle = get<Toggle>();
    if (!targetLabel) targetLabel = node()->getInChildren<Text>();
    targetToggle->onValueChanged.add(this, [this](bool) { valueChanged(); });
}

void UIX_ToggleOptionControl::init(bool value, ValueHandler handler, DelegateOfCallWhenValueLabelChanged labelHandler) {
    call_whenValueChanged = std::move(handler);
    defaultValue = value;
    if (labelHandler) call_whenLabelChanged = std::move(labelHandler);
    // Comes last, so that anything the toggle triggers meets the new handlers and default.
    reset();
}

// currentValue is assigned before setOn runs, so listeners called from there already see the new
// value.
void UIX_ToggleOptionControl::setValue_byCode(bool value) { targetToggle->setOn(currentValue = value); }

void UIX_ToggleOptionControl::valueChanged() {
    currentValue = targetToggle->isOn();
    applyValue();
}

void UIX_ToggleOptionControl::applyValue() {
    if (call_whenLabelChanged) {
        // The label handler works on a copy, so its edits are dropped when it answers false.
        std::string label = targetLabel->text();
        if (call_whenLabelChanged(label, currentValue)) targetLabel->setText(label);
    }
    if (call_whenValueChanged) call_whenValueChanged(currentValue, needRestartAtChange);
}

void NumberOptionControl::onCreate() {
    if (!sbMain) sbMain = node()->getInChildren<Slider>();
    if (!valueLabel) valueLabel = node()->findDeep(labelName())->get<Text>();
    // Both ends count: 0 to 10 makes 11 positions.
    if (scrollbarSteps == 0) scrollbarSteps = toInt(maxValue) - toInt(minValue) + 1;
    sbMain->onValueChanged.add(this, &NumberOptionControl::applyPosition);
}

// Puts a space between number and suffix, so that "%" reads as in "5 %". Labels written before
// this runs lack the space.
void NumberOptionControl::onStart() { suffixString.insert(0, " "); }

void NumberOptionControl::init(float value, ValueHandler handler, DelegateOfCallWhenValueLabelChanged labelHandler) {
    defaultValue = value;
    callWhenValueChanged = std::move(handler);
    if (labelHandler) callWhenValueLabelChanged = std::move(labelHandler);
    // `value` is only stored as the default here, and the bar stays where it is. Call reset() to
    // move it there.
    applyPosition(sbMain->value());
}

void NumberOptionControl::applyPosition(float position) {
    // Three steps leave two gaps, so 0.6 becomes 1.2, rounds to 1 and lands on 0.5; between 0 and
    // 10 that is the value 5. Below two steps there is no gap to divide by, and the position is
    // used unrounded.
    if (scrollbarSteps >= 2) {
        const auto gaps = float(scrollbarSteps - 1);
        position = std::nearbyint(position * gaps) / gaps;
        sbMain->setValue(position, false);
    }
    currentValue = minValue + position * (maxValue - minValue);
    refreshLabel();
    report(currentValue);
}

void NumberOptionControl::moveTo(float number) {
    // Reverses the mapping of applyPosition: between 10 and 20, the number 15 is at 0.5.
    sbMain->setValue(number == 0 ? 0 : (number - minValue) / (maxValue - minValue));
    refreshLabel();
    report(number);
}

void NumberOptionControl::updateValueLabelString(std::string& label) const {
    label = toText(currentValue) + suffixString;
}

void NumberOptionControl::refreshLabel() const {
    std::string label;
    if (callWhenValueLabelChanged) {
        // The handler starts from an empty text and replaces the usual number and suffix entirely.
        callWhenValueLabelChanged(label, currentValue, minValue, maxValue);
    } else {
        updateValueLabelString(label);
    }
    valueLabel->setText(label);
}

void NumberOptionControl::report(float value) const {
    if (!callWhenValueChanged) return Debug::Log("use init() for right usage.");
    callWhenValueChanged(value, needRestartAtChange);
}

void UIX_NumberOptionScrollbarControl::scrollbar_valueChanged_byUI() { applyPosition(sbMain->value()); }

void UIX_NumberOptionSliderControl::onValueChanged() { applyPosition(sbMain->value()); }

void UIX_NumberOptionSliderControl::manualSetup(float min, float max, float step) {
    minValue = min;
    maxValue = max;
    scrollingStepUnit = step;
    // The positions spread evenly over the whole range, so they are multiples of `step` only where
    // it divides the range: 0 to 10 by 2.5 gives 5 positions. `step` must not be 0. Neither the
    // bar nor the handler hears of the new bounds here.
    scrollbarSteps = floorToInt((max - min) / step) + 1;
}

// The text has to be on this node; the slider can be anywhere, since only its value is passed in.
void UIX_TextValueFromSliderValue::onCreate() { myText = get<Text>(); }

void UIX_TextValueFromSliderValue::onSliderValueChanged_TextChange(float value) { myText->setText(toText(value)); }
