// Keeps the tile-map library non-empty while its folder fills up.
namespace castle_anchor { int tilemap = 0; }
