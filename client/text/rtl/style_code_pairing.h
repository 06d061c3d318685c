#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace GameFrameWork {

/// Re-pairs the toolkit's style and colour codes of a text before the right-to-left reversal, so that after it each
/// code again opens before and closes after the words it styles: "[b]A[i]B[/i][/b]" becomes "[/b]A[/i]B[i][b]".
///
/// Codes: "[b]" "[i]" "[u]" "[s]" "[c]" and their closers (either case), "[sub]" "[sup]" "[url]" and closers (all lower
/// or all upper case), "[-]", "[#C" + three characters + "]" (so also "[#CEND]"), "[RRGGBB]" and "[RRGGBBAA]",
/// "<color=#" + six characters + ">" and "</color>". Each code is swapped with the partner it mirrors; letter codes
/// are written in lower case.
class StyleCodePairing {
public:
    /// The closers; a code holding one of them closes.
    static constexpr std::string_view overSymbolList[] = {"[-]",    "[/u]",   "[/c]",   "[/b]",    "[/i]",    "[/s]",
                                                          "[/sub]", "[/sup]", "[/url]", "[#CEND]", "</color>"};

    /// Re-pairs `text` in place. Codes that do not pair stop the work where it stands; what was re-paired stays, and
    /// when `fileName` is given the engine log names the file and `original`.
    static void Apply(std::u16string& text, const std::optional<std::string>& fileName, std::string_view original);
};

}  // namespace GameFrameWork
