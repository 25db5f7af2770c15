// What fontconfig matched for the platform's fonts, remembered in a small file of the user's
// cache ($XDG_CACHE_HOME/bivisor-setup/fonts, or ~/.cache/...), so that a later start can load
// the same two font files without starting fontconfig, which reads its whole configuration and
// every font folder's cache first. The memo holds each match as fontconfig's own text form of
// the pattern, and the state of everything the match depends on: fontconfig's configuration
// files and folders, the user's configuration places (present or not), the font folders, the
// font files themselves and the variables that point fontconfig elsewhere. When any of them
// differs, or the file is missing or unreadable, the memo is not used and fontconfig decides.
//
// A memo is only an optimisation: failing to read or write one is never an error. Any thread
// may call these; writers replace the file in one rename, so a reader sees a whole memo.
#ifndef BIVISOR_RENDER_FONT_MEMO_H
#define BIVISOR_RENDER_FONT_MEMO_H

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace BPrivate {

// The remembered patterns, in the order they were remembered; empty when the memo is missing
// or out of date. The caller destroys them.
std::vector<FcPattern*> RecallFonts(const std::string& memoPath);
// Remembers the matches, with the state of what they depend on in fontconfig's current
// configuration, which must have been loaded.
void RememberFonts(const std::string& memoPath, const std::vector<FcPattern*>& matches);
// Where the memo lives for this user; empty when neither $XDG_CACHE_HOME nor $HOME is set.
std::string FontMemoPath();

}	// namespace BPrivate

#endif
