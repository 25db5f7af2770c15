#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace xwindow {

namespace {

// Reads what Xvfb writes on its display fd (the number and a newline), at most 30 s.
std::string
ReadDisplayNumber(int fd)
{
	std::string text;
	pollfd reader = {fd, POLLIN, 0};
	char buffer[32];
	while (text.find('\n') == std::string::npos && poll(&reader, 1, 30000) > 0) {
		ssize_t length = read(fd, buffer, sizeof buffer);
		if (length <= 0)
			break;
		text.append(buffer, size_t(length));
	}
	if (text.find('\n') == std::string::npos)
		throw std::runtime_error("Xvfb did not report a display");
	return text.substr(0, text.find('\n'));
}


// The number on the line "NAME=number" of xdotool's --shell output.
int
ShellValue(const std::string& text, const std::string& name)
{
	std::istringstream lines(text);
	for (std::string line; std::getline(lines, line);) {
		if (line.rfind(name + "=", 0) == 0)
			return std::stoi(line.substr(name.size() + 1));
	}
	throw std::runtime_error("xdotool gave no " + name + " in: " + text);
}

}	// namespace


uint32_t
Picture::At(int x, int y) const
{
	if (x < 0 || y < 0 || x >= width || y >= height)
		return 0xFF000000u;
	size_t at = (size_t(y) * size_t(width) + size_t(x)) * 3;
	return uint32_t(rgb[at]) << 16 | uint32_t(rgb[at + 1]) << 8 | rgb[at + 2];
}


std::string
XServer::MissingTools()
{
	std::string missing;
	for (const char* tool : {"Xvfb", "xdotool", "import"}) {
		if (!OnPath(tool))
			missing += std::string(missing.empty() ? "" : ", ") + tool;
	}
	return missing;
}


XServer::XServer(const std::string& logPath, const std::string& screen)
{
	int pipeFds[2];
	if (pipe2(pipeFds, O_CLOEXEC) != 0)
		throw std::runtime_error("cannot make a pipe");
	// The program, xdotool and import come and go as clients of one server: without -noreset
	// the server starts over each time the last of them leaves, and may refuse the next one
	// while it does.
	fServer = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", "3",
		"-noreset", "-screen", "0", screen, "-nolisten", "tcp"}, Environment{}, logPath, pipeFds[1]);
	close(pipeFds[1]);
	std::string number = ReadDisplayNumber(pipeFds[0]);
	close(pipeFds[0]);
	fDisplay = ":" + number;
}


// xdotool walks the window tree, and a window that a window manager destroys during the walk
// ends it with an X error (BadWindow) rather than a miss; such a walk is made again while
// time is left. A search that ran out of time ends with status -1.
std::string
XServer::FindWindow(const std::string& name, int timeoutSeconds) const
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
	for (;;) {
		auto left = std::chrono::ceil<std::chrono::seconds>(deadline
			- std::chrono::steady_clock::now()).count();
		if (left <= 0)
			return "";
		ToolResult found = RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name",
			name}, DisplayEnvironment(), int(left));
		if (found.status == 0)
			return found.output.substr(0, found.output.find('\n'));
		if (found.status == -1)
			return "";
	}
}


Geometry
XServer::WindowGeometry(const std::string& window) const
{
	ToolResult shell = _Run({"xdotool", "getwindowgeometry", "--shell", window});
	return {ShellValue(shell.output, "X"), ShellValue(shell.output, "Y"),
		ShellValue(shell.output, "WIDTH"), ShellValue(shell.output, "HEIGHT")};
}


void
XServer::Click(int x, int y) const
{
	_Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
}


// The binary PPM that import writes: "P6", width, height, 255, then the rows.
Picture
XServer::Capture() const
{
	ToolResult shot = _Run({"import", "-window", "root", "-depth", "8", "ppm:-"});
	std::istringstream in(shot.output);
	std::string magic;
	int maximum = 0;
	Picture picture;
	in >> magic >> picture.width >> picture.height >> maximum;
	in.get();
	if (magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0)
		throw std::runtime_error("import gave no picture of the screen");
	picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
	in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
	if (!in)
		throw std::runtime_error("the picture of the screen is cut short");
	return picture;
}


void
XServer::MovePointer(int x, int y) const
{
	_Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
}


ToolResult
XServer::_Run(const std::vector<std::string>& argv) const
{
	ToolResult result = RunTool(argv, DisplayEnvironment());
	if (result.status != 0)
		throw std::runtime_error(argv[0] + " " + argv[1] + " failed");
	return result;
}

}	// namespace xwindow
