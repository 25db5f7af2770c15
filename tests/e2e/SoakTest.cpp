// Ten thousand random user actions (a quarter of them in the sanitizers' builds), spread over
// four cards, from a fixed seed: every control, menu and pop-up choice, alerts answered both
// ways. The program must end normally, keep a sensible window in every dump and set only modes
// the user was offered.
#include "SoakInvariants.h"
#include "SoakScript.h"

#include "support/Rounds.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

constexpr uint32_t kSeed = 20160104;
constexpr int kActionsPerCard = testsupport::Rounds(2500);
constexpr int kDumpEvery = 100;
constexpr int kTimeoutSeconds = 280;


std::string
Where(const SoakDump& dump)
{
	return "seed " + std::to_string(kSeed) + ", script line " + std::to_string(dump.line) + ", "
		+ dump.name;
}


// Every dump shows a sensible window with the output the user last chose.
void
ExpectSensibleDumps(const Session& session, const SoakScript& script)
{
	for (const SoakDump& dump : script.dumps) {
		json state = session.Dump(dump.name);
		for (const std::string& problem : WindowProblems(state))
			ADD_FAILURE() << Where(dump) << ": " << problem;
		EXPECT_EQ(MarkedOutput(state), dump.output) << Where(dump);
	}
}


// A confirmed test sets the pending mode and then the active one again; use and save set the
// pending mode and make it the active one. The pending mode is the opened one or has a
// resolution the Resolution menu offered just before the click.
void
ExpectConfirmedModes(const Session& session, const SoakScript& script, const RunResult& run)
{
	std::vector<json> sets = run.Ops("set_mode");
	json opened = run.Ops("get_mode").at(0).at("mode");
	json active = opened;
	size_t next = 0;
	for (const SoakConfirmation& confirmation : script.confirmations) {
		SCOPED_TRACE("seed " + std::to_string(kSeed) + ", " + confirmation.action + " between "
			+ confirmation.before + " and " + confirmation.after);
		bool test = confirmation.action == "test";
		ASSERT_LE(next + (test ? 2 : 1), sets.size());
		const json& mode = sets[next].at("mode");
		std::set<std::string> offered = ResolutionLabels(session.Dump(confirmation.before));
		EXPECT_TRUE(mode == opened || offered.count(ResolutionOf(mode)) == 1) << mode.dump();
		EXPECT_EQ(sets[next].at("make_default"), confirmation.action == "save");
		if (test)
			EXPECT_EQ(sets[next + 1].at("mode"), active);
		else
			active = mode;
		EXPECT_EQ(CurrentMode(session.Dump(confirmation.after)), active);
		next += test ? 2 : 1;
	}
	EXPECT_EQ(next, sets.size()) << "modes set without a confirmed action";
}


void
Soak(const std::string& card)
{
	// Hundreds of five-second tests and widenings are waited out in virtual time.
	Session session;
	session.SetEnv("SIM_CLOCK", "virtual");
	SoakCard facts = LearnCard(session, card);
	ASSERT_FALSE(facts.resolutions.empty());
	SoakScript script = WriteSoakScript(facts, kSeed, kActionsPerCard, kDumpEvery);
	RunResult run = session.Run(script.text, kTimeoutSeconds);
	ASSERT_EQ(run.status, 0) << "seed " << kSeed << ": " << run.errors;
	std::vector<json> exits = run.Ops("exit");
	ASSERT_EQ(exits.size(), 1u);
	EXPECT_EQ(exits[0].at("status"), 0);
	ExpectSensibleDumps(session, script);
	ExpectConfirmedModes(session, script, run);
}

}	// namespace


TEST(Soak, DualHeadTvCard)
{
	Soak("dualhead-tv");
}


TEST(Soak, SingleHeadCard)
{
	Soak("singlehead");
}


TEST(Soak, DualHeadTvPrimaryCard)
{
	Soak("dualhead-tv-primary");
}


TEST(Soak, DualHeadTvSecondaryCard)
{
	Soak("dualhead-tv-secondary");
}
