#pragma once

#include <QString>

// What flash-bench shows, written into one folder. For the course book: lek/movie.htm, a lesson
// of the old engine's kind with a 400 x 300 movie of two frames; lek/stopped.htm, the same with a
// movie that stops on its first frame; lek/plain.htm, the same lesson without a movie; and
// old/lek/1.htm ... 6.htm, old-engine lessons without movies. For Chromium, which has no layer
// to load the emulator: lek/movie-chromium.htm and lek/stopped-chromium.htm, the same lessons
// loading the emulator themselves with the settings the layer gives it, the fonts the program
// serves in fonts/; lek/movie-chromium-no-fonts.htm without the fonts; and
// lek/start-chromium.htm, which Chromium starts on and which leads it to one of them.
//
// Each movie's first frame calls the page's firstFrame(), which notes the time since the start
// of the navigation and the times of the steps before it (the emulator's files, its WebAssembly
// compiled, the fonts, the movie) in window.benchReport. The page then says so: its title
// becomes BenchCourse::firstFrameTitle in the course book, and over HTTP it posts the report to
// /report. Three seconds after the first frame, window.benchActivity holds the animation frames
// the emulator asked for, the pictures that reached the page's canvas and the shapes it filled,
// each a second (posted to /activity over HTTP).
class BenchCourse
{
public:
    static const QString firstFrameTitle;

    static bool write(const QString &folder);
};
