#pragma once
// A one-line text field. A tap focuses it and puts the caret at the tapped character; a drag
// selects. While focused it takes the window's typing (with an input method's composition shown
// at the caret until committed), the arrow keys, Home and End (with Shift to select), Backspace
// and Delete, select-all, copy, cut and paste; Enter, Escape or a tap elsewhere end the edit.
// The text is UTF-8 and stays valid: typed, pasted or set text that is not valid UTF-8 is
// refused whole. The length limit counts characters, not bytes; control, direction-changing and
// line-breaking characters are dropped (FieldText.h).
//
// The field draws its selection and caret; its text and its placeholder are Text graphics the
// scene places (usually children stretched over the field, with wrapping off). A text longer
// than the field scrolls to keep the caret in view, and the field cuts what lies outside it
// (it puts a RectMask on its object).

#include <cstddef>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/platform/Result.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class GlyphAtlas;
class Text;

class InputField : public Graphic, public IPointerDownHandler, public IDragHandler {
public:
    Ref<Text> textComponent;  // shows the text (and the composition)
    Ref<Text> placeholder;    // shown instead while the text is empty
    glm::vec4 caretColor{0.1f, 0.1f, 0.1f, 1.0f};
    glm::vec4 selectionColor{0.55f, 0.72f, 1.0f, 0.6f};
    float caretWidth = 4.0f;       // canvas units
    float caretBlinkRate = 0.85f;  // blinks a second (real time); 0 keeps the caret on

    UiEvent<const std::string&> onValueChanged;  // after every change of the text, with the new text
    UiEvent<const std::string&> onEndEdit;       // when the focus leaves, with the text

    InputField() { color = glm::vec4(0.0f); }  // the field's own colour is unused: it hits, and draws its caret

    const std::string& GetText() const { return text_; }
    // Replaces the text, cut to the character limit, caret at the end; refuses text that is not
    // valid UTF-8 (the text stays as it was). Notifies a change; the second form does not.
    Status SetText(std::string_view text);
    Status SetTextWithoutNotify(std::string_view text);

    // 0 for none. A lower limit cuts the text at once.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int characters);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // The caret and the selection's other end, in characters from the start.
    std::size_t CaretPosition() const;
    std::size_t SelectionAnchor() const;
    std::string SelectedText() const;
    // Selects characters FROM to TO (the caret goes to TO); equal ends place the caret.
    void Select(std::size_t from, std::size_t to);
    const std::string& Composition() const { return composition_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void Populate(UiDrawContext& context, const RectFrame& frame) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(const TextEditEvent& edit);
    void ApplyKey(enEditKey key, bool shift);
    // Puts TYPED (checked, cut to the room left) in place of the selection; false when refused.
    bool Insert(std::string_view typed, const char* what);
    void EraseSelection();
    void DeleteRange(std::size_t from, std::size_t to);
    void MoveCaret(std::size_t to, bool extend);
    bool HasSelection() const { return caret_ != anchor_; }
    void Changed();
    void ShowCaret();  // the caret shows at once after any edit or move, then blinks
    void Refresh();    // what the text and placeholder show
    // The caret's place (bytes) nearest to a screen point, or npos when the point is off the text's plane.
    std::size_t CaretAt(const glm::vec2& screen, const CameraComponent* camera) const;
    // Where the text's glyphs start and how wide the shown text's first BYTES are, in the text's units.
    struct Measure {
        GlyphAtlas* atlas = nullptr;
        float toUnits = 0.0f;
        float left = 0.0f, bottom = 0.0f, lineHeight = 0.0f;
    };
    bool MeasureShown(Measure& m, const RectFrame& textFrame) const;
    // Shifts the text so the caret is inside the box, leaving no gap at the right once it fits.
    void KeepCaretInView(const Measure& m, const RectFrame& textFrame);
    float WidthOf(const Measure& m, std::string_view shown) const;

    std::string text_;
    std::string composition_;  // shown at the caret, not yet part of the text
    std::string shown_;        // text with the composition, as the text component shows it
    float scroll_ = 0.0f;      // text units the shown text is shifted left by (negative)
    std::size_t caret_ = 0;    // bytes into text_, on a character boundary
    std::size_t anchor_ = 0;
    double caretShownAt_ = 0.0;  // real time the caret's blink started
    int characterLimit_ = 0;
    bool focused_ = false;
    bool pressedThisFrame_ = false;  // the frame's press that focused it is no tap elsewhere
};

}  // namespace eng
