#include "FontMemo.h"

#include "support/InputFile.h"
#include "support/UserFolders.h"
#include "support/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace BPrivate {

namespace {

const char* const kHeader = "bivisor-setup font memo 1";
// Far above what a memo holds (a few KB); a larger file is not one.
constexpr size_t kMemoLimit = 1u << 20;
const char* const kVariables[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
	"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"};
// A match's properties that no font loading reads and that make up most of its text.
const char* const kUnneeded[] = {FC_CHARSET, FC_LANG};


std::string
Variable(const char* name)
{
	const char* value = getenv(name);
	return value != nullptr ? std::string("env ") + name + "=" + value
		: std::string("env ") + name;
}


// A path's state in three words: its modification time, size and inode, or "missing - -".
std::string
State(const std::string& path)
{
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return "missing - -";
	return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec)
		+ " " + std::to_string(info.st_size) + " " + std::to_string(info.st_ino);
}


void
AddList(FcStrList* list, std::set<std::string>* paths, bool withFolder)
{
	if (list == nullptr)
		return;
	while (FcChar8* entry = FcStrListNext(list)) {
		std::string path = reinterpret_cast<const char*>(entry);
		paths->insert(path);
		// A configuration file added to or removed from its folder changes the folder.
		if (withFolder && path.find('/') != std::string::npos)
			paths->insert(path.substr(0, path.rfind('/')));
	}
	FcStrListDone(list);
}


// Everything a match may depend on: fontconfig's configuration and font folders, the places
// where a user's configuration would be read if it were there, and the matched files.
std::set<std::string>
Dependencies(const std::vector<FcPattern*>& matches)
{
	std::set<std::string> paths;
	AddList(FcConfigGetConfigFiles(nullptr), &paths, true);
	AddList(FcConfigGetFontDirs(nullptr), &paths, false);
	std::string config = UserFolder("XDG_CONFIG_HOME", ".config");
	std::string data = UserFolder("XDG_DATA_HOME", ".local/share");
	std::string home = UserFolder("HOME", "");
	for (const std::string& base : {config, data, home}) {
		if (base.empty())
			return {};
	}
	for (const std::string& path : {config + "/fontconfig", config + "/fontconfig/fonts.conf",
			config + "/fontconfig/conf.d", data + "/fonts", home + "/.fonts",
			home + "/.fonts.conf", home + "/.fonts.conf.d"})
		paths.insert(path);
	for (FcPattern* match : matches) {
		FcChar8* file = nullptr;
		if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
			return {};
		paths.insert(reinterpret_cast<const char*>(file));
	}
	return paths;
}


std::string
PatternText(FcPattern* match)
{
	FcPattern* copy = FcPatternDuplicate(match);
	for (const char* property : kUnneeded)
		FcPatternDel(copy, property);
	FcChar8* text = FcNameUnparse(copy);
	FcPatternDestroy(copy);
	if (text == nullptr)
		return "";
	std::string result = reinterpret_cast<const char*>(text);
	FcStrFree(text);
	return result;
}


std::string
MemoText(const std::vector<FcPattern*>& matches)
{
	std::set<std::string> paths = Dependencies(matches);
	if (paths.empty())
		return "";
	std::string text = std::string(kHeader) + "\n";
	for (const char* variable : kVariables)
		text += Variable(variable) + "\n";
	for (const std::string& path : paths)
		text += "path " + State(path) + " " + path + "\n";
	for (FcPattern* match : matches) {
		std::string pattern = PatternText(match);
		if (pattern.empty())
			return "";
		text += "font " + pattern + "\n";
	}
	// A line break inside a name would make the memo read as something else.
	size_t lines = 0;
	for (char c : text)
		lines += c == '\n';
	return lines == 1 + std::size(kVariables) + paths.size() + matches.size() ? text : "";
}


// Whether a "path" line still holds: three words of state, then the path, which is last.
bool
PathHolds(const std::string& line)
{
	size_t end = 4;
	for (int word = 0; word < 3 && end != std::string::npos; word++)
		end = line.find(' ', end + 1);
	if (end == std::string::npos)
		return false;
	return State(line.substr(end + 1)) == line.substr(5, end - 5);
}


void
Destroy(std::vector<FcPattern*>* patterns)
{
	for (FcPattern* pattern : *patterns)
		FcPatternDestroy(pattern);
	patterns->clear();
}

}	// namespace


// Read in one piece and split by hand: the start reads the memo before anything else has
// set up the C++ streams' locale, and it need not pay for that.
std::vector<FcPattern*>
RecallFonts(const std::string& memoPath)
{
	std::string text;
	std::string reason;
	if (!ReadInputFile(memoPath, kMemoLimit, &text, &reason))
		return {};
	std::set<std::string> variables;
	for (const char* variable : kVariables)
		variables.insert(Variable(variable));
	std::vector<FcPattern*> patterns;
	size_t variablesSeen = 0;
	bool header = true;
	for (size_t start = 0; start < text.size();) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		std::string line = text.substr(start, end - start);
		start = end + 1;
		bool holds;
		if (header) {
			holds = line == kHeader;
			header = false;
		} else if (line.rfind("env ", 0) == 0) {
			holds = variables.count(line) == 1;
			variablesSeen++;
		} else if (line.rfind("path ", 0) == 0)
			holds = PathHolds(line);
		else if (line.rfind("font ", 0) == 0) {
			FcPattern* pattern = FcNameParse(
				reinterpret_cast<const FcChar8*>(line.c_str() + 5));
			holds = pattern != nullptr;
			if (holds)
				patterns.push_back(pattern);
		} else
			holds = false;
		if (!holds) {
			Destroy(&patterns);
			return {};
		}
	}
	if (header || variablesSeen != variables.size())
		Destroy(&patterns);
	return patterns;
}


void
RememberFonts(const std::string& memoPath, const std::vector<FcPattern*>& matches)
{
	std::string text = MemoText(matches);
	size_t slash = memoPath.rfind('/');
	if (text.empty() || slash == std::string::npos)
		return;
	std::string folder = memoPath.substr(0, slash);
	mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
	mkdir(folder.c_str(), 0700);
	std::string temporary = memoPath + "." + std::to_string(getpid());
	int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
	if (fd < 0)
		return;
	bool written = WriteAll(fd, text.data(), text.size()) == 0;
	if (close(fd) != 0 || !written || rename(temporary.c_str(), memoPath.c_str()) != 0)
		unlink(temporary.c_str());
}


std::string
FontMemoPath()
{
	std::string folder = ProgramCacheFolder();
	return folder.empty() ? "" : folder + "/fonts";
}

}	// namespace BPrivate
