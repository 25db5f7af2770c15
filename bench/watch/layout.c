#include "layout.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int
parse_head(const char* text, struct head* head)
{
	const char* equals = strchr(text, '=');
	int used = 0;
	if (equals == NULL || equals == text
		|| sscanf(equals + 1, "%dx%d+%d+%d%n", &head->width, &head->height, &head->x, &head->y,
			&used) != 4
		|| equals[1 + used] != '\0')
		return -1;
	head->name = strndup(text, (size_t)(equals - text));
	return head->name != NULL ? 0 : -1;
}


int
layout_shows(const struct layout* shown, const struct layout* want)
{
	for (int i = 0; i < want->count; i++) {
		const struct head* w = &want->heads[i];
		int found = 0;
		for (int j = 0; j < shown->count && !found; j++) {
			const struct head* s = &shown->heads[j];
			found = strcmp(s->name, w->name) == 0 && s->width == w->width
				&& s->height == w->height && s->x == w->x && s->y == w->y;
		}
		if (!found)
			return 0;
	}
	return 1;
}


void
layout_add(struct layout* layout, const char* name, int width, int height, int x, int y)
{
	struct head* heads = realloc(layout->heads, (size_t)(layout->count + 1) * sizeof(*heads));
	if (heads == NULL)
		abort();
	layout->heads = heads;
	struct head* head = &heads[layout->count++];
	head->name = strdup(name);
	if (head->name == NULL)
		abort();
	head->width = width;
	head->height = height;
	head->x = x;
	head->y = y;
}


void
layout_clear(struct layout* layout)
{
	for (int i = 0; i < layout->count; i++)
		free(layout->heads[i].name);
	free(layout->heads);
	layout->heads = NULL;
	layout->count = 0;
}
