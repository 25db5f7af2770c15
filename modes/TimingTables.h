// The built-in TV timings. When the TV output is in use, the offered modes come from these
// tables, each row proposed to the driver in four colour depths. Every row is stored with
// colour space 4, its virtual size equal to its display size, no display offset and an empty
// flags word: whoever uses a row sets the space and the flags of its own copy.
#ifndef BIVISOR_MODES_TIMING_TABLES_H
#define BIVISOR_MODES_TIMING_TABLES_H

#include <Accelerant.h>

// Positive horizontal and vertical sync, as the rows that need it give it.
inline constexpr uint32 kPositiveSync = B_POSITIVE_HSYNC | B_POSITIVE_VSYNC;

// Desktop TV, either standard: six of 640x480, six of 800x600, four of 1024x768.
inline constexpr display_mode dt_mode_list[] = {
	{{25175, 640, 656, 752, 800, 480, 490, 492, 525, 0}, 4, 640, 480, 0, 0, 0},
	{{27500, 640, 672, 768, 864, 480, 488, 494, 530, 0}, 4, 640, 480, 0, 0, 0},
	{{30500, 640, 672, 768, 864, 480, 517, 523, 588, 0}, 4, 640, 480, 0, 0, 0},
	{{31500, 640, 664, 704, 832, 480, 489, 492, 520, 0}, 4, 640, 480, 0, 0, 0},
	{{31500, 640, 656, 720, 840, 480, 481, 484, 500, 0}, 4, 640, 480, 0, 0, 0},
	{{36000, 640, 696, 752, 832, 480, 481, 484, 509, 0}, 4, 640, 480, 0, 0, 0},
	{{36000, 800, 824, 896, 1024, 600, 601, 603, 625, 0}, 4, 800, 600, 0, 0, 0},
	{{38100, 800, 832, 960, 1088, 600, 602, 606, 620, 0}, 4, 800, 600, 0, 0, 0},
	{{40000, 800, 840, 968, 1056, 600, 601, 605, 628, kPositiveSync}, 4, 800, 600, 0, 0, 0},
	{{49500, 800, 816, 896, 1056, 600, 601, 604, 625, kPositiveSync}, 4, 800, 600, 0, 0, 0},
	{{50000, 800, 856, 976, 1040, 600, 637, 643, 666, kPositiveSync}, 4, 800, 600, 0, 0, 0},
	{{56250, 800, 832, 896, 1048, 600, 601, 604, 631, kPositiveSync}, 4, 800, 600, 0, 0, 0},
	{{65000, 1024, 1048, 1184, 1344, 768, 771, 777, 806, 0}, 4, 1024, 768, 0, 0, 0},
	{{75000, 1024, 1048, 1184, 1328, 768, 771, 777, 806, 0}, 4, 1024, 768, 0, 0, 0},
	{{78750, 1024, 1040, 1136, 1312, 768, 769, 772, 800, kPositiveSync}, 4, 1024, 768, 0, 0, 0},
	{{94500, 1024, 1072, 1168, 1376, 768, 769, 772, 808, kPositiveSync}, 4, 1024, 768, 0, 0, 0},
};

// Video TV, PAL.
inline constexpr display_mode vtp_mode_list[] = {
	{{33300, 720, 736, 848, 888, 576, 579, 621, 625, kPositiveSync}, 4, 720, 576, 0, 0, 0},
	{{38850, 720, 736, 848, 888, 576, 579, 621, 625, kPositiveSync}, 4, 720, 576, 0, 0, 0},
	{{35400, 768, 848, 872, 944, 576, 579, 621, 625, kPositiveSync}, 4, 768, 576, 0, 0, 0},
	{{41300, 768, 848, 872, 944, 576, 579, 621, 625, kPositiveSync}, 4, 768, 576, 0, 0, 0},
};

// Video TV, NTSC.
inline constexpr display_mode vtn_mode_list[] = {
	{{24696, 640, 728, 752, 784, 480, 490, 515, 525, 0}, 4, 640, 480, 0, 0, 0},
	{{28812, 640, 728, 752, 784, 480, 490, 515, 525, 0}, 4, 640, 480, 0, 0, 0},
	{{27972, 720, 736, 848, 888, 480, 490, 510, 525, kPositiveSync}, 4, 720, 480, 0, 0, 0},
	{{32634, 720, 736, 848, 888, 480, 490, 510, 525, kPositiveSync}, 4, 720, 480, 0, 0, 0},
};

#endif
