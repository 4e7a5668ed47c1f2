#include "music/music_player.h"
#include "music/music_store.h"

SongStore song_store;
MusicPart music_part[MUSIC_PARTS];
MusicPlayer music_player;
