// Compiled only to make the precompiled header of its target
// (cmake/KelmPch.cmake); it defines nothing.
