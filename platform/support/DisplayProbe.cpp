#include "DisplayProbe.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace BPrivate {

namespace {

typedef std::chrono::steady_clock::time_point Deadline;

const int kFirstTcpPort = 6000;


status_t
SystemError(int error)
{
	return B_FROM_POSIX_ERROR(error);
}


status_t
Wait(int fd, short events, Deadline deadline)
{
	while (true) {
		auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline
			- std::chrono::steady_clock::now());
		pollfd watched = {fd, events, 0};
		int ready = poll(&watched, 1, int(std::clamp<int64>(left.count(), 0, 0x7fffffff)));
		if (ready > 0)
			return B_OK;
		if (ready == 0)
			return B_TIMED_OUT;
		if (errno != EINTR)
			return SystemError(errno);
	}
}


status_t
Connect(int fd, const sockaddr* address, socklen_t length, Deadline deadline)
{
	if (connect(fd, address, length) == 0)
		return B_OK;
	if (errno != EINPROGRESS)
		return SystemError(errno);
	status_t status = Wait(fd, POLLOUT, deadline);
	if (status != B_OK)
		return status;
	int error = 0;
	socklen_t size = sizeof(error);
	if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
		error = errno;
	return SystemError(error);
}


// The abstract socket first, as libxcb tries it; the error is the socket file's.
int
OpenLocal(int number, Deadline deadline, status_t* status)
{
	const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
	for (size_t offset : {1, 0}) {
		int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
		if (fd < 0) {
			*status = SystemError(errno);
			return -1;
		}
		sockaddr_un address = {};
		address.sun_family = AF_UNIX;
		memcpy(address.sun_path + offset, path.data(), path.size());
		socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
		*status = Connect(fd, reinterpret_cast<const sockaddr*>(&address), length, deadline);
		if (*status == B_OK)
			return fd;
		close(fd);
	}
	return -1;
}


// Every address of the host in turn, as libxcb does; the error is the last one's.
int
OpenTcp(std::string host, int number, Deadline deadline, status_t* status,
	std::string* reason)
{
	if (host.size() > 2 && host.front() == '[' && host.back() == ']')
		host = host.substr(1, host.size() - 2);
	addrinfo hints = {};
	hints.ai_family = AF_UNSPEC;
	hints.ai_socktype = SOCK_STREAM;
	addrinfo* addresses = nullptr;
	int found = getaddrinfo(host.c_str(), std::to_string(kFirstTcpPort + number).c_str(),
		&hints, &addresses);
	if (found != 0) {
		*status = B_NAME_NOT_FOUND;
		*reason = gai_strerror(found);
		return -1;
	}
	int fd = -1;
	for (const addrinfo* address = addresses; address != nullptr && fd < 0;
			address = address->ai_next) {
		fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
			address->ai_protocol);
		*status = fd < 0 ? SystemError(errno)
			: Connect(fd, address->ai_addr, address->ai_addrlen, deadline);
		if (fd >= 0 && *status != B_OK) {
			close(fd);
			fd = -1;
		}
	}
	freeaddrinfo(addresses);
	return fd;
}


status_t
ReadFully(int fd, uint8* buffer, size_t size, Deadline deadline)
{
	size_t done = 0;
	while (done < size) {
		status_t status = Wait(fd, POLLIN, deadline);
		if (status != B_OK)
			return status;
		ssize_t got = recv(fd, buffer + done, size - done, 0);
		if (got < 0 && errno != EINTR && errno != EAGAIN)
			return SystemError(errno);
		if (got == 0)
			return SystemError(ECONNRESET);
		done += size_t(std::max<ssize_t>(got, 0));
	}
	return B_OK;
}


// The connection setup of protocol 11.0, least significant byte first, without any
// authorization. The whole answer is read, whichever it is (failed, accepted, or asked to
// authenticate), so that a server that stalls halfway through it is caught too: its first
// byte says which answer it is, its sixth and seventh how many 4-byte units follow.
status_t
AwaitAnswer(int fd, Deadline deadline)
{
	const uint8 request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	ssize_t sent = send(fd, request, sizeof(request), MSG_NOSIGNAL);
	if (sent != ssize_t(sizeof(request)))
		return SystemError(sent < 0 ? errno : EIO);
	uint8 header[8];
	status_t status = ReadFully(fd, header, sizeof(header), deadline);
	if (status != B_OK)
		return status;
	if (header[0] > 2)
		return B_BAD_TYPE;
	std::vector<uint8> rest(size_t(header[6] | header[7] << 8) * 4);
	return ReadFully(fd, rest.data(), rest.size(), deadline);
}


std::string
Seconds(bigtime_t timeout)
{
	char text[32];
	snprintf(text, sizeof(text), "%g second%s", timeout / 1e6, timeout == 1000000 ? "" : "s");
	return text;
}

}	// namespace


status_t
ProbeDisplay(const char* name, bigtime_t timeout, std::string* error, int* held)
{
	if (name == nullptr || name[0] == '\0') {
		*error = "no X display is set (DISPLAY is empty)";
		return B_BAD_VALUE;
	}
	const std::string display = std::string("the X display \"") + name + "\"";
	char* host = nullptr;
	int number = 0;
	int screen = 0;
	if (xcb_parse_display(name, &host, &number, &screen) == 0
		|| number > 0xffff - kFirstTcpPort) {
		free(host);
		*error = std::string("\"") + name + "\" is not an X display name";
		return B_BAD_VALUE;
	}
	const std::string hostName = host;
	free(host);

	Deadline deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeout);
	status_t status = B_OK;
	std::string reason;
	int fd = hostName.empty() || hostName == "unix" ? OpenLocal(number, deadline, &status)
		: OpenTcp(hostName, number, deadline, &status, &reason);
	if (fd >= 0) {
		status = AwaitAnswer(fd, deadline);
		if (status == B_OK && held != nullptr)
			*held = fd;
		else
			close(fd);
	}
	if (status == B_TIMED_OUT)
		*error = display + " did not answer within " + Seconds(timeout);
	else if (status == B_FROM_POSIX_ERROR(ECONNRESET) && fd >= 0)
		*error = display + " closed the connection without answering";
	else if (status == B_BAD_TYPE)
		*error = display + " does not answer as an X server";
	else if (status != B_OK)
		*error = display + " cannot be reached: "
			+ (reason.empty() ? strerror(B_TO_POSIX_ERROR(status)) : reason);
	return status;
}

}	// namespace BPrivate
