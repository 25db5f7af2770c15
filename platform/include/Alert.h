// An alert: a small modal window with an icon, a text and up to three buttons.
//
// Go shows it and blocks the calling thread until a button is pressed, then returns that
// button's index (0 for the first label given) and deletes the alert. Enter presses the last
// button, which is the default; a button given a shortcut is pressed by that key, and Escape
// presses the only button of an alert that has one. While an alert is up it takes all input
// of its application.
#ifndef _ALERT_H
#define _ALERT_H

#include <Window.h>

enum alert_type {
	B_EMPTY_ALERT = 0,
	B_INFO_ALERT = 1,
	B_IDEA_ALERT = 2,
	B_WARNING_ALERT = 3,
	B_STOP_ALERT = 4
};

enum button_spacing {
	B_EVEN_SPACING = 0,
	B_OFFSET_SPACING = 1
};

enum button_width {
	B_WIDTH_AS_USUAL = 0,
	B_WIDTH_FROM_WIDEST = 1,
	B_WIDTH_FROM_LABEL = 2
};

namespace BPrivate {
class AlertData;
}

class BAlert : public BWindow {
public:
	BAlert(const char* title, const char* text, const char* button0,
		const char* button1 = NULL, const char* button2 = NULL,
		button_width width = B_WIDTH_AS_USUAL, alert_type type = B_INFO_ALERT);
	BAlert(const char* title, const char* text, const char* button0, const char* button1,
		const char* button2, button_width width, button_spacing spacing,
		alert_type type = B_INFO_ALERT);
	virtual ~BAlert();

	// Returns the index of the pressed button, or -1 when the alert was closed otherwise.
	int32 Go();

	alert_type Type() const;
	int32 CountButtons() const;
	// A key (one byte: B_ESCAPE, a letter) that presses the button; 0 for none.
	void SetShortcut(int32 index, char key);

	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

private:
	friend class BPrivate::AlertData;

	BPrivate::AlertData* fAlertData;
};

#endif
