#pragma once
// the two graphics pages and the palette

class GraphicsPages {};
