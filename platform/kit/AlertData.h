// The private side of BAlert: its text, buttons and layout, the view that shows them, and the
// result that Go waits for. The result is shared, so that it outlives the alert, which deletes
// itself before its caller wakes up.
#ifndef BIVISOR_KIT_ALERT_DATA_H
#define BIVISOR_KIT_ALERT_DATA_H

#include <Alert.h>
#include <Button.h>
#include <View.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BPrivate {

struct WindowState;

// A button of an alert sends this with "index" (int32).
enum { kMsgAlertButton = '_ABT' };

class AlertResult {
public:
	// The first answer counts; later ones (a quit after a press) change nothing.
	void Set(int32 index);
	// A caller inside a message stops counting as busy while it waits; the answer makes it
	// count again before waking it, so that no moment in between looks idle.
	int32 Wait(bool callerBusy);

private:
	std::mutex fLock;
	std::condition_variable fDone;
	bool fSet = false;
	bool fCallerWaiting = false;
	int32 fIndex = -1;
};

class AlertData {
public:
	std::string fText;
	alert_type fType = B_INFO_ALERT;
	std::vector<std::string> fLabels;
	std::vector<char> fShortcuts;			// one a button, 0 for none
	std::vector<BButton*> fButtons;
	BRect fTextFrame;						// the text column, down to the buttons
	int32 fChosen = -1;
	std::shared_ptr<AlertResult> fResult = std::make_shared<AlertResult>();

	// The alert's content frame centred on a head, as high as its text needs.
	static BRect Frame(const char* text, BRect head);
	// Creates the background view and the buttons in an alert that has its frame.
	void Build(BAlert* alert, button_width width, button_spacing spacing);
	void Describe(WindowState* state) const;
	// The button a key press (its bytes) presses, or -1.
	int32 ButtonForKey(const char* bytes) const;
};

// The alert's background: its icon and wrapped text are drawn here, its buttons sit on it.
class AlertView : public BView {
public:
	AlertView(BRect frame, const AlertData* alert);
	virtual void Draw(BRect updateRect);

private:
	const AlertData* fAlert;
};

}	// namespace BPrivate

#endif
