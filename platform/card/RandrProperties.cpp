#include "RandrProperties.h"

#include "RandrTv.h"

#include <cstring>
#include <map>

namespace BPrivate {

namespace {

// An EDID's identity lies in its first 16 bytes; 4 of 32 bits each cover them.
constexpr uint32 kEdidLongs = 4;


std::string
AtomName(xcb_connection_t* connection, xcb_atom_t atom)
{
	XcbReply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(connection,
		xcb_get_atom_name(connection, atom), nullptr));
	if (!reply)
		return "";
	return std::string(xcb_get_atom_name_name(reply.get()),
		size_t(xcb_get_atom_name_name_length(reply.get())));
}


XcbReply<xcb_randr_get_output_property_reply_t>
Property(xcb_connection_t* connection, xcb_randr_output_t output, xcb_atom_t property,
	xcb_atom_t type, uint32 longs)
{
	return XcbReply<xcb_randr_get_output_property_reply_t>(xcb_randr_get_output_property_reply(
		connection, xcb_randr_get_output_property(connection, output, property, type, 0,
			longs, 0, 0), nullptr));
}


// The first value of a 32-bit property of the type; 0 when it has none.
uint32
FirstLong(xcb_connection_t* connection, xcb_randr_output_t output, xcb_atom_t property,
	xcb_atom_t type)
{
	auto reply = Property(connection, output, property, type, 1);
	if (!reply || reply->format != 32 || reply->num_items < 1)
		return 0;
	uint32 value;
	memcpy(&value, xcb_randr_get_output_property_data(reply.get()), sizeof(value));
	return value;
}


void
ReadEdid(xcb_connection_t* connection, RandrOutput* output, xcb_atom_t property)
{
	auto reply = Property(connection, output->id, property, XCB_ATOM_INTEGER, kEdidLongs);
	if (!reply || reply->format != 8)
		return;
	ReadEdidIdentity(xcb_randr_get_output_property_data(reply.get()),
		size_t(xcb_randr_get_output_property_data_length(reply.get())), &output->monitor);
}


// The enum's values come from the property's description; the value in force is the
// layout's.
void
ReadTvStandard(xcb_connection_t* connection, RandrOutput* output, xcb_atom_t property)
{
	XcbReply<xcb_randr_query_output_property_reply_t> info(
		xcb_randr_query_output_property_reply(connection,
			xcb_randr_query_output_property(connection, output->id, property), nullptr));
	if (!info || info->range)
		return;
	RandrTvStandard standard;
	standard.property = property;
	const int32_t* values = xcb_randr_query_output_property_valid_values(info.get());
	int count = xcb_randr_query_output_property_valid_values_length(info.get());
	for (int i = 0; i < count; i++) {
		standard.atoms.push_back(xcb_atom_t(values[i]));
		standard.names.push_back(AtomName(connection, xcb_atom_t(values[i])));
	}
	output->tvStandard = std::move(standard);
}


std::map<std::string, xcb_atom_t>
PropertyNames(xcb_connection_t* connection, xcb_randr_output_t output)
{
	std::map<std::string, xcb_atom_t> names;
	XcbReply<xcb_randr_list_output_properties_reply_t> list(
		xcb_randr_list_output_properties_reply(connection,
			xcb_randr_list_output_properties(connection, output), nullptr));
	if (!list)
		return names;
	const xcb_atom_t* atoms = xcb_randr_list_output_properties_atoms(list.get());
	int count = xcb_randr_list_output_properties_atoms_length(list.get());
	for (int i = 0; i < count; i++)
		names[AtomName(connection, atoms[i])] = atoms[i];
	return names;
}

}	// namespace


void
ReadOutputProperties(xcb_connection_t* connection, RandrOutput* output)
{
	std::map<std::string, xcb_atom_t> names = PropertyNames(connection, output->id);
	output->monitor.output = output->name;
	auto find = [&](const char* name) {
		auto found = names.find(name);
		return found != names.end() ? found->second : xcb_atom_t(0);
	};
	if (xcb_atom_t edid = find("EDID"))
		ReadEdid(connection, output, edid);
	if (xcb_atom_t emulation = find("RANDR Emulation"))
		output->emulated = FirstLong(connection, output->id, emulation, XCB_ATOM_INTEGER) == 1;
	std::string type;
	if (xcb_atom_t connector = find("ConnectorType"))
		type = AtomName(connection, FirstLong(connection, output->id, connector, XCB_ATOM_ATOM));
	output->tv = IsTvConnectorType(type) || IsTvOutputName(output->name);
	const std::string* chosen = nullptr;
	for (const auto& [name, atom] : names) {
		output->tv = output->tv || IsTvStandardProperty(name, false);
		if (IsTvStandardProperty(name, true)
			&& (chosen == nullptr || PrefersTvStandardProperty(name, *chosen)))
			chosen = &name;
	}
	if (chosen != nullptr && IsTvStandardProperty(*chosen, output->tv))
		ReadTvStandard(connection, output, names[*chosen]);
}

}	// namespace BPrivate
