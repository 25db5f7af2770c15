#include "SoakScript.h"

#include <iterator>
#include <random>

namespace e2e {

namespace {

const char* const kHeadModes[] = {"Single Head", "Clone Head", "Dual Head", "Switch Head"};
const char* const kTwoHeadModes[] = {"Clone Head", "Dual Head", "Switch Head"};
const char* const kTvHeads[] = {"Primary", "Secondary"};

// One test alert in this many is answered "OK", since each confirmed test takes five seconds.
constexpr uint32_t kTestConfirmedOneIn = 60;


// Writes the script one step at a time. A step is one user action, or a few when a choice
// needs the window in a known state first; a step never ends with an alert on screen, so the
// periodic dumps fall between steps.
class SoakWriter {
public:
	SoakWriter(const SoakCard& card, uint32_t seed, int dumpEvery);

	void Step();
	int Actions() const { return fScript.actions; }
	SoakScript Finish();

private:
	struct Choice {
		uint32_t weight;
		void (SoakWriter::*write)();
	};
	static const Choice kChoices[];

	uint32_t _Below(uint32_t count) { return fRandom() % count; }
	template<typename T, size_t N>
	const T& _AnyOf(const T (&items)[N]) { return items[_Below(N)]; }

	void _Line(const std::string& line);
	void _Act(const std::string& line);
	void _Dump(const std::string& name);
	std::string _NextDumpName();
	void _Confirmed(const std::string& action, const std::string& click,
		const std::string& answer, int waitMs);

	void _HeadMode();
	void _Output();
	void _Resolution();
	void _KeyboardPick(const std::string& field);
	void _ResolutionByKeys() { _KeyboardPick("Resolution"); }
	void _Refresh() { _KeyboardPick("Refresh"); }
	void _Depth() { _KeyboardPick("Depth"); }
	void _TvHead();
	void _About();
	void _Test();
	void _Use() { _Apply("use"); }
	void _Save() { _Apply("save"); }
	void _Apply(const std::string& action);

	const SoakCard& fCard;
	std::mt19937 fRandom;
	int fDumpEvery;
	std::string fOutput;
	SoakScript fScript;
	int fLines = 0;
	int fSinceDump = 0;
};


// A head-mode click that widens or narrows the window runs the picture panel's animation,
// which costs far more than any other action, so those clicks are the rarer ones.
const SoakWriter::Choice SoakWriter::kChoices[] = {
	{8, &SoakWriter::_HeadMode},
	{13, &SoakWriter::_Output},
	{19, &SoakWriter::_Resolution},
	{4, &SoakWriter::_ResolutionByKeys},
	{12, &SoakWriter::_Refresh},
	{11, &SoakWriter::_Depth},
	{3, &SoakWriter::_TvHead},
	{5, &SoakWriter::_About},
	{9, &SoakWriter::_Test},
	{9, &SoakWriter::_Use},
	{7, &SoakWriter::_Save},
};


SoakWriter::SoakWriter(const SoakCard& card, uint32_t seed, int dumpEvery)
	:
	fCard(card),
	fRandom(seed),
	fDumpEvery(dumpEvery),
	fOutput(card.openedOutput)
{
	_Line("wait");
	_Dump("soak-open.json");
}


void
SoakWriter::Step()
{
	uint32_t total = 0;
	for (const Choice& choice : kChoices)
		total += choice.weight;
	uint32_t roll = _Below(total);
	for (const Choice& choice : kChoices) {
		if (roll < choice.weight) {
			(this->*choice.write)();
			break;
		}
		roll -= choice.weight;
	}
	if (fSinceDump >= fDumpEvery)
		_Dump(_NextDumpName());
}


SoakScript
SoakWriter::Finish()
{
	_Dump("soak-end.json");
	_Line("menu \"File\" \"Close\"");
	return fScript;
}


void
SoakWriter::_Line(const std::string& line)
{
	fScript.text += line + "\n";
	fLines++;
}


// One user action, and the wait until the program has handled it.
void
SoakWriter::_Act(const std::string& line)
{
	_Line(line);
	_Line("wait");
	fScript.actions++;
	fSinceDump++;
}


void
SoakWriter::_Dump(const std::string& name)
{
	_Line("dump " + Quote(name));
	fScript.dumps.push_back({name, fOutput, fLines});
	fSinceDump = 0;
}


std::string
SoakWriter::_NextDumpName()
{
	return "soak-" + std::to_string(fScript.dumps.size()) + ".json";
}


void
SoakWriter::_HeadMode()
{
	_Act("click " + Quote(_AnyOf(kHeadModes)));
}


// A disabled output is clicked too; it leaves the output as it was.
void
SoakWriter::_Output()
{
	const std::string& output = kOutputs[_Below(kOutputs.size())];
	_Act("menu \"Output\" " + Quote(output));
	if (fCard.enabledOutputs.count(output) == 1)
		fOutput = output;
}


void
SoakWriter::_Resolution()
{
	auto found = fCard.resolutions.find(fOutput);
	if (found == fCard.resolutions.end() || found->second.empty()) {
		_ResolutionByKeys();
		return;
	}
	const std::vector<std::string>& labels = found->second;
	_Act("pick \"Resolution\" " + Quote(labels[_Below(labels.size())]));
}


// Opens the field, moves through its items with the arrow keys and takes one with Enter;
// Escape then closes the menu if Enter left it open on a disabled item.
void
SoakWriter::_KeyboardPick(const std::string& field)
{
	_Line("click " + Quote(field));
	_Line("wait");
	for (uint32_t presses = 1 + _Below(6); presses > 0; presses--)
		_Line(_Below(4) == 0 ? "key Up" : "key Down");
	_Line("key Enter");
	_Act("key Escape");
}


// The TV-head menu is enabled only with a TV output in a two-head mode, so this step puts
// the window there first, with an output in which the learning run found it enabled.
void
SoakWriter::_TvHead()
{
	if (fCard.tvHeadOutputs.empty()) {
		_HeadMode();
		return;
	}
	auto output = fCard.tvHeadOutputs.begin();
	std::advance(output, _Below(fCard.tvHeadOutputs.size()));
	fOutput = *output;
	_Act("menu \"Output\" " + Quote(fOutput));
	_Act("click " + Quote(_AnyOf(kTwoHeadModes)));
	_Act("menu \"TV head\" " + Quote(_AnyOf(kTvHeads)));
}


void
SoakWriter::_About()
{
	_Line("menu \"File\" \"About\"");
	fScript.actions++;
	_Act("alert \"Cool!\"");
}


// A confirmed action is framed by dumps; Enter then answers the alert a refused mode would
// bring, and does nothing in the settings window when there is none.
void
SoakWriter::_Confirmed(const std::string& action, const std::string& click,
	const std::string& answer, int waitMs)
{
	SoakConfirmation confirmation = {action, _NextDumpName(), ""};
	_Dump(confirmation.before);
	_Line(click);
	_Line("alert " + Quote(answer));
	_Line("wait " + std::to_string(waitMs));
	_Line("key Enter");
	fScript.actions += 2;
	_Line("wait");
	confirmation.after = _NextDumpName();
	_Dump(confirmation.after);
	fScript.confirmations.push_back(confirmation);
}


void
SoakWriter::_Test()
{
	if (_Below(kTestConfirmedOneIn) == 0) {
		_Confirmed("test", "click \"test\"", "OK", 15000);
		return;
	}
	_Line("click \"test\"");
	fScript.actions++;
	_Act("alert \"OOPS\"");
}


void
SoakWriter::_Apply(const std::string& action)
{
	if (_Below(2) == 0) {
		_Confirmed(action, "click " + Quote(action), "Yes", 10000);
		return;
	}
	_Line("click " + Quote(action));
	fScript.actions++;
	_Act("alert \"No\"");
}

}	// namespace


SoakScript
WriteSoakScript(const SoakCard& card, uint32_t seed, int actions, int dumpEvery)
{
	SoakWriter writer(card, seed, dumpEvery);
	while (writer.Actions() < actions)
		writer.Step();
	return writer.Finish();
}

}	// namespace e2e
