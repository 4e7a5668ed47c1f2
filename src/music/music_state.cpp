/*
 * Defines the player's shared state, with a separate copy for each thread.
 */
#include "music/music_player.h"
#include "music/music_store.h"

thread_local SongStore song_store;
thread_local MusicPart music_part[MUSIC_PARTS];
thread_local MusicPlayer music_player;
