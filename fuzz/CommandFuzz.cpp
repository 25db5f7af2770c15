// Command codes fed to a live BivisorWindow on a simulated card. The first byte of an input
// picks the card; every further four bytes are one 32-bit code, little-endian: any code at
// all, mode-menu codes with any index and position among them, in any order. After each code,
// and after what the window posted to itself while handling it, the window's views, frame,
// menus and the server's record of it must keep their promises (CommandChecks.cpp), and the
// sanitizers watch every array the codes index.
//
// The window is not shown, so it has no thread: the codes are handled here, on the fuzzer's
// thread, with the window locked, and what it posts to itself is taken from its queue and
// handled the same way, as its loop would. Each input gets a fresh window, which takes the
// start-up path: every window remembers its own first steps.
#include "CommandChecks.h"
#include "CommandServer.h"
#include "CommandTally.h"
#include "FuzzCheck.h"

#include "card/CardProfile.h"
#include "support/Activity.h"
#include "kit/LooperData.h"
#include "window/BivisorCommands.h"
#include "window/BivisorWindow.h"

#include <Application.h>
#include <Message.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using BPrivate::LooperData;

namespace {

const char* const kProfiles[] = {"dualhead-tv", "singlehead", "dualhead-tv-secondary",
	"dualhead-tv-nodesktop"};
const size_t kProfileCount = sizeof(kProfiles) / sizeof(kProfiles[0]);

// The frame the program opens its window with.
const BRect kOpened(200, 200, 654, 340);

CommandPlatform* sPlatform = NULL;

BPrivate::Platform*
ThePlatform(const char*)
{
	return sPlatform;
}

// The application object lives as long as the process: windows register with it, and its
// destructor would end a platform that the next input still needs.
CommandServer&
Started()
{
	if (sPlatform == NULL) {
		sPlatform = new CommandPlatform;
		BPrivate::Platform::SetFactory(ThePlatform);
		new BApplication("application/x-vnd.Velto-BivisorSetup");
	}
	return sPlatform->Server();
}

const BPrivate::CardProfile&
Profile(uint8_t choice)
{
	static const std::vector<BPrivate::CardProfile> profiles = [] {
		std::vector<BPrivate::CardProfile> all(kProfileCount);
		for (size_t i = 0; i < kProfileCount; i++)
			FUZZ_CHECK(BPrivate::GetBuiltInProfile(kProfiles[i], &all[i]));
		return all;
	}();
	return profiles[choice % kProfileCount];
}

// These four open a modal alert whose Go() blocks until it is answered, which no one here
// does. Alerts and the actions behind them are covered by the end-to-end tests and the soak.
bool
OpensAlert(uint32 code)
{
	return code == MSG_TEST || code == MSG_USE || code == MSG_SAVE || code == MSG_ABOUT;
}

bool
IsHeadMode(uint32 code)
{
	return code == MSG_SINGLE_HEAD || code == MSG_CLONE_HEAD || code == MSG_DUAL_HEAD
		|| code == MSG_SWITCH_HEAD;
}

void
Deliver(BivisorWindow* window, BMessage* message)
{
	window->Lock();
	window->MessageReceived(message);
	window->Unlock();
}

// The window posts only head modes to itself, so that its picture panel follows the radio
// buttons; each is handled after the code that posted it, in the order posted.
void
HandlePosted(BivisorWindow* window)
{
	LooperData& data = LooperData::Of(window);
	while (true) {
		LooperData::Entry entry;
		{
			std::lock_guard<std::mutex> guard(data.fQueueLock);
			if (data.fQueue.empty())
				return;
			entry = data.fQueue.front();
			data.fQueue.pop_front();
		}
		FUZZ_CHECK(entry.handler == NULL && IsHeadMode(entry.message->what));
		Deliver(window, entry.message);
		delete entry.message;
		BPrivate::Activity::Default().End();
	}
}

uint32
CodeAt(const uint8_t* bytes)
{
	return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16
		| uint32(bytes[3]) << 24;
}

}	// namespace

// The kit measures text through fontconfig, which keeps its caches for the life of the process
// and loses track of a few blocks of them at exit; the leak checker would blame that on the
// last input. Read only by the leak checker, when the sanitizers are in.
extern "C" const char*
__lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n";
}

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size == 0)
		return 0;
	CommandServer& server = Started();
	server.UseCard(Profile(data[0]));

	// The constructor leaves the window locked by the thread that made it.
	BivisorWindow* window = new BivisorWindow(kOpened);
	window->Unlock();
	HandlePosted(window);
	CheckWindow(window, kOpened, server);

	size_t delivered = 0;
	for (size_t at = 1; at + 4 <= size; at += 4) {
		const uint32 code = CodeAt(data + at);
		if (OpensAlert(code))
			continue;
		BMessage message(code);
		Deliver(window, &message);
		HandlePosted(window);
		CheckWindow(window, kOpened, server);
		delivered++;
	}
	TallyCodes(delivered);

	window->Lock();
	window->Quit();
	return 0;
}
