namespace plat::sdl { int anchor = 0; }
