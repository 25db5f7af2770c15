/*
 * Starts programs with posix_spawn and collects their exit status. RunTool reads a tool's stdout
 * through a pipe until it closes or the deadline passes, while Child leaves the program running,
 * with its output in a log, until Wait or the destructor. Both kill a program that is late and
 * then reap it, and both give -1 for one that did not exit by itself.
 */
#include "Process.h"

#include "support/ProgramFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace xwindow {

namespace {

using Clock = std::chrono::steady_clock;

pid_t
Spawn(const std::vector<std::string>& argv, const Environment& extra,
	posix_spawn_file_actions_t* actions)
{
	// The pointer lists below point into these strings, so the strings must live, unchanged, until
	// the spawn call returns. The arguments are copied because the call takes pointers to
	// non-const characters.
	std::vector<std::string> environment = testsupport::ChildEnvironment(extra);
	std::vector<char*> envp;
	for (std::string& entry : environment)
		envp.push_back(entry.data());
	// Both lists must end with a null pointer, as they carry no length.
	envp.push_back(nullptr);
	std::vector<std::string> arguments = argv;
	std::vector<char*> args;
	for (std::string& argument : arguments)
		args.push_back(argument.data());
	args.push_back(nullptr);
	pid_t pid = -1;
	if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), envp.data()) != 0)
		throw std::runtime_error("cannot start " + argv[0]);
	return pid;
}


int
ExitStatus(int status)
{
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}


int
RemainingMs(Clock::time_point deadline)
{
	// Never negative, because poll takes a negative timeout as waiting without end.
	auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
	return left.count() > 0 ? int(left.count()) : 0;
}

}	// namespace


bool
OnPath(const std::string& name)
{
	const char* path = getenv("PATH");
	std::istringstream folders(path != nullptr ? path : "");
	for (std::string folder; std::getline(folders, folder, ':');) {
		// Empty entries of the PATH are skipped, not taken as the current folder.
		if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
			return true;
	}
	return false;
}


ToolResult
RunTool(const std::vector<std::string>& argv, const Environment& extra, int timeoutSeconds)
{
	int pipeFds[2];
	// Close-on-exec keeps both ends out of started programs; the tool gets only the copy made as
	// its stdout, since dup2 clears the flag on the copy.
	if (pipe2(pipeFds, O_CLOEXEC) != 0)
		throw std::runtime_error("cannot make a pipe");
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	pid_t pid = Spawn(argv, extra, &actions);
	posix_spawn_file_actions_destroy(&actions);
	// Our copy of the writing end has to be closed, or read would never report the end of the
	// output.
	close(pipeFds[1]);

	ToolResult result;
	Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
	pollfd reader = {pipeFds[0], POLLIN, 0};
	char buffer[4096];
	bool late = false;
	for (;;) {
		int left = RemainingMs(deadline);
		// The deadline covers the whole run, so each poll gets only what is left of it. A failing
		// poll counts as late too.
		if (left == 0 || poll(&reader, 1, left) <= 0) {
			late = true;
			break;
		}
		ssize_t length = read(pipeFds[0], buffer, sizeof buffer);
		if (length <= 0)
			break;
		result.output.append(buffer, size_t(length));
	}
	close(pipeFds[0]);
	// Killed before waitpid, which has no timeout of its own. Output read so far is still
	// returned.
	if (late)
		kill(pid, SIGKILL);
	int status = 0;
	waitpid(pid, &status, 0);
	result.status = late ? -1 : ExitStatus(status);
	return result;
}


Child::Child(const std::vector<std::string>& argv, const Environment& extra,
	const std::string& logPath, int outputFd)
{
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	// Appends, so a log that already exists keeps its content.
	posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(),
		O_WRONLY | O_CREAT | O_APPEND, 0644);
	// The actions run in order: stdout must be the log already when stderr becomes a copy of it.
	posix_spawn_file_actions_adddup2(&actions, 1, 2);
	// The program finds the passed descriptor as number 3, whatever its number is here.
	if (outputFd >= 0)
		posix_spawn_file_actions_adddup2(&actions, outputFd, 3);
	fPid = Spawn(argv, extra, &actions);
	posix_spawn_file_actions_destroy(&actions);
}


Child::~Child()
{
	// With no time to wait, a program still running is killed at once; one already waited for is
	// left alone.
	if (fPid > 0)
		Wait(0);
}


int
Child::Wait(int timeoutSeconds)
{
	// A pidfd turns the child's end into something poll can wait for with a deadline.
	int pidFd = int(syscall(SYS_pidfd_open, fPid, 0));
	pollfd ended = {pidFd, POLLIN, 0};
	bool exited = pidFd >= 0 && poll(&ended, 1, timeoutSeconds * 1000) > 0;
	if (pidFd >= 0)
		close(pidFd);
	// Also reached when no pidfd could be had, so the waitpid below does not wait for a program
	// that goes on running.
	if (!exited)
		kill(fPid, SIGKILL);
	int status = 0;
	waitpid(fPid, &status, 0);
	// Once reaped, the number may be given to another process, so the destructor must not use it
	// again.
	fPid = -1;
	return exited ? ExitStatus(status) : -1;
}

}	// namespace xwindow
