// Fills the page registry from every page library of this build (each
// library's registerPages_<library> function, generated from the build's
// list of libraries). Start-up calls it once, after the translators are
// installed, so the titles come out translated. GUI thread.
#pragma once

class PageRegistry;

void registerPageLibraries(PageRegistry& registry);
