#pragma once
// The settings the plugin itself misspells ("EnalbeHintWind"): a report says once, where it
// first names one, that this is how the plugin spells it, so that the name is not taken for a
// slip of the report's.

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// What a report adds where it first names such a setting, in the language in use.
std::string_view spellingRemark();

// The remarks a report has still to make, in the order it writes its text.
class SpellingNotes {
  public:
    SpellingNotes();

    // The text with the remark after its first quoted name of a misspelt setting whose remark
    // is still to be made; the text unchanged when there is none.
    std::string marked(std::string text);

    // The remark for a row that names this setting, when it is misspelt and its remark is still
    // to be made; otherwise empty. Either way the remark counts as made.
    std::string_view forName(std::string_view name);

  private:
    std::vector<std::string_view> unsaid_; // the misspelt names not yet remarked on
};

} // namespace tolvane::check
