// A message owns copies of its fields; copying a message copies them all. A field is found
// by name and type: the first field of that name decides, and a type that does not match is
// B_BAD_TYPE rather than a search for a later field, so a mistake shows instead of hiding.
#include <Message.h>

#include <variant>

namespace {

enum : type_code {
	kInt32Type = 'LONG',
	kPointType = 'BPNT',
	kPointerType = 'PNTR',
	kStringType = 'CSTR'
};

}	// namespace


struct BMessage::Field {
	std::string name;
	type_code type;
	std::variant<int32, BPoint, const void*, std::string> value;
};


BMessage::BMessage()
	:
	what(0),
	fFields(new std::vector<Field>)
{
}


BMessage::BMessage(uint32 command)
	:
	what(command),
	fFields(new std::vector<Field>)
{
}


BMessage::BMessage(const BMessage& other)
	:
	what(other.what),
	fFields(new std::vector<Field>(*other.fFields))
{
}


BMessage&
BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		what = other.what;
		*fFields = *other.fFields;
	}
	return *this;
}


BMessage::~BMessage()
{
	delete fFields;
}


status_t
BMessage::_Add(Field field)
{
	if (field.name.empty())
		return B_BAD_VALUE;
	fFields->push_back(std::move(field));
	return B_OK;
}


// Reports why a field was not found: no field of that name, or the first one of that name
// has another type.
status_t
BMessage::_Find(const char* name, type_code type, const Field** found) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	for (const Field& field : *fFields) {
		if (field.name != name)
			continue;
		if (field.type != type)
			return B_BAD_TYPE;
		*found = &field;
		return B_OK;
	}
	return B_NAME_NOT_FOUND;
}


status_t
BMessage::AddInt32(const char* name, int32 value)
{
	return _Add(Field{name != NULL ? name : "", kInt32Type, value});
}


status_t
BMessage::AddPoint(const char* name, BPoint value)
{
	return _Add(Field{name != NULL ? name : "", kPointType, value});
}


status_t
BMessage::AddPointer(const char* name, const void* value)
{
	return _Add(Field{name != NULL ? name : "", kPointerType, value});
}


status_t
BMessage::AddString(const char* name, const char* value)
{
	if (value == NULL)
		return B_BAD_VALUE;
	return _Add(Field{name != NULL ? name : "", kStringType, std::string(value)});
}


status_t
BMessage::FindInt32(const char* name, int32* value) const
{
	const Field* field = NULL;
	status_t status = value != NULL ? _Find(name, kInt32Type, &field) : B_BAD_VALUE;
	if (status == B_OK)
		*value = std::get<int32>(field->value);
	return status;
}


status_t
BMessage::FindPoint(const char* name, BPoint* value) const
{
	const Field* field = NULL;
	status_t status = value != NULL ? _Find(name, kPointType, &field) : B_BAD_VALUE;
	if (status == B_OK)
		*value = std::get<BPoint>(field->value);
	return status;
}


status_t
BMessage::FindPointer(const char* name, void** value) const
{
	const Field* field = NULL;
	status_t status = value != NULL ? _Find(name, kPointerType, &field) : B_BAD_VALUE;
	if (status == B_OK)
		*value = const_cast<void*>(std::get<const void*>(field->value));
	return status;
}


status_t
BMessage::FindString(const char* name, const char** value) const
{
	const Field* field = NULL;
	status_t status = value != NULL ? _Find(name, kStringType, &field) : B_BAD_VALUE;
	if (status == B_OK)
		*value = std::get<std::string>(field->value).c_str();
	return status;
}
