// A message: a command code (`what`) and a few named fields.
//
// Our stand-in keeps only the field types the platform's own events need (integers, floats,
// points, pointers, strings); the program's commands carry the code alone.
#ifndef _MESSAGE_H
#define _MESSAGE_H

#include <Point.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

class BMessage {
public:
	uint32 what;

	BMessage();
	explicit BMessage(uint32 command);
	BMessage(const BMessage& other);
	BMessage& operator=(const BMessage& other);
	~BMessage();

	status_t AddInt32(const char* name, int32 value);
	status_t AddPoint(const char* name, BPoint value);
	status_t AddPointer(const char* name, const void* value);
	status_t AddString(const char* name, const char* value);

	status_t FindInt32(const char* name, int32* value) const;
	status_t FindPoint(const char* name, BPoint* value) const;
	status_t FindPointer(const char* name, void** value) const;
	status_t FindString(const char* name, const char** value) const;

private:
	struct Field;
	status_t _Add(Field field);
	status_t _Find(const char* name, type_code type, const Field** found) const;

	std::vector<Field>* fFields;
};

#endif
