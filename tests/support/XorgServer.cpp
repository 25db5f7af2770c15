/*
 * Launches Xorg with its files in a temporary folder and learns its display number through a pipe.
 * Start makes the folder, writes the configuration, spawns the server and blocks until the number
 * arrives or the server fails. The object owns both folder and process from the first step, so an
 * early return cleans up through the destructor. Stop ends and reaps the process, and the
 * destructor removes the folder after it.
 */
#include "XorgServer.h"

#include "ProgramFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace testsupport {

namespace {

// Limits each wait for output on the pipe, not the sum of them.
constexpr int kStartTimeoutMs = 30000;
constexpr int kStopTimeoutMs = 5000;



std::string
MakeFolder()
{
	// mkdtemp replaces the six X's in this string, so the pattern itself becomes the folder's
	// path.
	std::string pattern = (std::filesystem::temp_directory_path() / "bivisor-xorg-XXXXXX")
		.string();
	if (mkdtemp(pattern.data()) == nullptr)
		return "";
	return pattern;
}


pid_t
Spawn(const std::vector<std::string>& argv, const std::string& logPath, int displayFd)
{
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(),
		O_WRONLY | O_CREAT | O_APPEND, 0644);
	// Standard error joins standard output in the log, so this must follow the action that opens
	// descriptor 1.
	posix_spawn_file_actions_adddup2(&actions, 1, 2);
	// The duplicate on 3 has no close-on-exec flag, unlike the pipe ends, so it is what the server
	// inherits and what "-displayfd 3" names.
	posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
	std::vector<std::string> environment = ChildEnvironment({});
	std::vector<char*> envp;
	for (std::string& entry : environment)
		envp.push_back(entry.data());
	envp.push_back(nullptr);
	// The pointer arrays point into these string copies, which must stay alive and unchanged until
	// the spawn call returns.
	std::vector<std::string> arguments = argv;
	std::vector<char*> args;
	for (std::string& argument : arguments)
		args.push_back(argument.data());
	args.push_back(nullptr);
	pid_t pid = -1;
	if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
		pid = -1;
	posix_spawn_file_actions_destroy(&actions);
	return pid;
}


// What the server writes on its display fd once it accepts connections: the number and a
// newline. Empty when it ended or did not answer in time.
std::string
ReadDisplayNumber(int fd)
{
	std::string text;
	pollfd reader = {fd, POLLIN, 0};
	char buffer[32];
	// The number may arrive in pieces, so reading goes on to the newline: "1" and then "2\n" give
	// "12".
	while (text.find('\n') == std::string::npos && poll(&reader, 1, kStartTimeoutMs) > 0) {
		ssize_t length = read(fd, buffer, sizeof buffer);
		if (length <= 0)
			return "";
		text.append(buffer, size_t(length));
	}
	size_t end = text.find('\n');
	return end == std::string::npos ? "" : text.substr(0, end);
}


bool
WaitForEnd(pid_t pid, int timeoutMs)
{
	// A pidfd becomes readable when the process ends, which gives a wait with a timeout. It does
	// not reap the process, and a pidfd that cannot be opened counts as not ended.
	int pidFd = int(syscall(SYS_pidfd_open, pid, 0));
	pollfd ended = {pidFd, POLLIN, 0};
	bool gone = pidFd >= 0 && poll(&ended, 1, timeoutMs) > 0;
	if (pidFd >= 0)
		close(pidFd);
	return gone;
}


std::string
LogTail(const std::string& path)
{
	std::string log = ReadFile(path);
	return log.size() > 1500 ? log.substr(log.size() - 1500) : log;
}

}	// namespace


std::unique_ptr<XorgServer>
XorgServer::Start(int depth, std::string* why)
{
	std::unique_ptr<XorgServer> server(new XorgServer);
	server->fFolder = MakeFolder();
	if (server->fFolder.empty()) {
		*why = "cannot make a folder for Xorg";
		return nullptr;
	}
	std::string config = server->fFolder + "/xorg.conf";
	std::string log = server->fFolder + "/Xorg.log";
	std::filesystem::create_directory(server->fFolder + "/xorg.conf.d");
	WriteFile(config, ReadFile(BIVISOR_SOURCE_DIR "/tests/support/dummy-xorg.conf"));
	int pipeFds[2];
	if (pipe2(pipeFds, O_CLOEXEC) != 0) {
		*why = "cannot make a pipe";
		return nullptr;
	}
	server->fPid = Spawn({"Xorg", "-displayfd", "3", "-config", config, "-configdir",
		server->fFolder + "/xorg.conf.d", "-logfile", log, "-depth", std::to_string(depth),
		"-noreset", "-nolisten", "tcp", "-sharevts", "-novtswitch"}, server->fFolder + "/stderr",
		pipeFds[1]);
	// Our copy of the write end must go before reading, or a server that dies early would never
	// produce an end of file and the read would sit out the whole timeout.
	close(pipeFds[1]);
	std::string number = server->fPid > 0 ? ReadDisplayNumber(pipeFds[0]) : "";
	close(pipeFds[0]);
	// The log tails are copied into the reason before the return destroys the server and its
	// folder.
	if (number.empty()) {
		*why = "Xorg with the dummy driver did not start (it needs root, xserver-xorg-core "
			"and xserver-xorg-video-dummy): " + LogTail(server->fFolder + "/stderr")
			+ LogTail(log);
		return nullptr;
	}
	server->fDisplay = ":" + number;
	return server;
}


XorgServer::~XorgServer()
{
	Stop();
	std::error_code ignored;
	std::filesystem::remove_all(fFolder, ignored);
}


void
XorgServer::Stop()
{
	// Makes a second call harmless, such as the destructor's after an explicit Stop, and covers a
	// server that never started.
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	if (!WaitForEnd(fPid, kStopTimeoutMs))
		kill(fPid, SIGKILL);
	// Reaps the child after either signal; until then its PID stays reserved, so the kill cannot
	// hit another process.
	waitpid(fPid, nullptr, 0);
	fPid = -1;
}


bool
XorgRequired()
{
	const char* ci = getenv("CI");
	return ci != nullptr && strcmp(ci, "true") == 0;
}

}	// namespace testsupport
