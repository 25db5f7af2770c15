# The libraries the stand-in draws with and talks to X through are linked into each executable
# from their static archives. A start then maps glibc's few shared objects and little else,
# where with the shared libraries it mapped and relocated thirty-odd before main, which was
# most of what the desktop display spent before its first request. Their symbols are kept out
# of each executable's dynamic symbol table (--exclude-libs), so that the shared copies of
# Xlib and xcb that SDL's libraries bring into the window display are separate from ours and
# nothing of one binds to the other.
#
# Each library is a target `bivisor_static_NAME` that carries the archives it needs, in an
# order the linker can resolve them in; the headers come from the pkg-config modules found in
# the top CMakeLists.txt.

# bivisor_static_archive(NAME ARCHIVE [DEPENDS names...] [SYSTEM libraries...])
function(bivisor_static_archive name archive)
	cmake_parse_arguments(PARSE_ARGV 2 static "" "" "DEPENDS;SYSTEM")
	find_library(BIVISOR_ARCHIVE_${name} NAMES lib${archive}.a REQUIRED)
	add_library(bivisor_archive_${name} STATIC IMPORTED)
	set(needs "")
	foreach(dependency ${static_DEPENDS})
		list(APPEND needs bivisor_archive_${dependency})
	endforeach()
	set_target_properties(bivisor_archive_${name} PROPERTIES
		IMPORTED_LOCATION ${BIVISOR_ARCHIVE_${name}}
		INTERFACE_LINK_LIBRARIES "${needs};${static_SYSTEM}"
		INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,lib${archive}.a")
endfunction()

bivisor_static_archive(z z SYSTEM m)
bivisor_static_archive(expat expat SYSTEM m)
bivisor_static_archive(brotlicommon brotlicommon)
bivisor_static_archive(brotlidec brotlidec DEPENDS brotlicommon)
bivisor_static_archive(png png16 DEPENDS z SYSTEM m)
bivisor_static_archive(freetype freetype DEPENDS png z brotlidec)
bivisor_static_archive(fontconfig fontconfig DEPENDS freetype expat SYSTEM Threads::Threads)
bivisor_static_archive(pixman pixman-1 SYSTEM m Threads::Threads)
bivisor_static_archive(xau Xau)
bivisor_static_archive(xdmcp Xdmcp)
bivisor_static_archive(xcb xcb DEPENDS xau xdmcp)
foreach(extension randr render shm xfixes)
	bivisor_static_archive(xcb_${extension} xcb-${extension} DEPENDS xcb)
endforeach()
bivisor_static_archive(x11 X11 DEPENDS xcb SYSTEM Threads::Threads)
bivisor_static_archive(xext Xext DEPENDS x11)
bivisor_static_archive(xrender Xrender DEPENDS x11)
bivisor_static_archive(cairo cairo DEPENDS pixman fontconfig freetype png z xcb_render xcb_shm
	xcb xrender xext x11 SYSTEM Threads::Threads)
bivisor_static_archive(jpeg jpeg)

# bivisor_static_library(NAME ARCHIVES... INCLUDES dirs...)
function(bivisor_static_library name)
	cmake_parse_arguments(PARSE_ARGV 1 library "" "" "INCLUDES")
	add_library(bivisor_static_${name} INTERFACE)
	target_include_directories(bivisor_static_${name} SYSTEM INTERFACE ${library_INCLUDES})
	foreach(archive ${library_UNPARSED_ARGUMENTS})
		target_link_libraries(bivisor_static_${name} INTERFACE bivisor_archive_${archive})
	endforeach()
endfunction()

bivisor_static_library(cairo cairo INCLUDES ${CAIRO_INCLUDE_DIRS})
bivisor_static_library(fontconfig fontconfig INCLUDES ${FONTCONFIG_INCLUDE_DIRS})
bivisor_static_library(freetype freetype INCLUDES ${FREETYPE_INCLUDE_DIRS})
bivisor_static_library(xcb_randr xcb xcb_randr INCLUDES ${XCB_RANDR_INCLUDE_DIRS})
bivisor_static_library(xcb_xfixes xcb_xfixes INCLUDES ${XCB_XFIXES_INCLUDE_DIRS})
bivisor_static_library(jpeg jpeg INCLUDES ${JPEG_INCLUDE_DIRS})
