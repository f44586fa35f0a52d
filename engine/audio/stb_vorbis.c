// The Ogg Vorbis decoder, from Debian's libstb-dev (public domain), compiled once here. The browser's
// compact music is Ogg Vorbis; clip.cpp reads it through the same header.
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include "stb_vorbis.h"
