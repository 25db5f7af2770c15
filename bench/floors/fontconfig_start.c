/* The floor of drawing text: fontconfig's start (its configuration and font cache) and one
 * match of the sans font the platform asks for; prints the microseconds it took. */
#include <fontconfig/fontconfig.h>
#include <stdio.h>
#include <time.h>

int
main(void)
{
	struct timespec start, end;
	clock_gettime(CLOCK_MONOTONIC, &start);
	FcPattern* pattern = FcNameParse((const FcChar8*)"Noto Sans");
	FcConfigSubstitute(NULL, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(NULL, pattern, &result);
	clock_gettime(CLOCK_MONOTONIC, &end);
	if (match == NULL)
		return 1;
	printf("%ld\n", (end.tv_sec - start.tv_sec) * 1000000L + (end.tv_nsec - start.tv_nsec) / 1000);
	return 0;
}
