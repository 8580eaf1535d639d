#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>

// Writes small Flash movies for the tests, after the public SWF format: shapes of one colour,
// frames, colour transforms, text in a device font, a streamed sound, and ActionScript 1 and 2
// actions (SwfActions).
// Sizes are in pixels; the format's own unit, the twip, is a twentieth of one.
class SwfWriter
{
public:
    SwfWriter(int width, int height, int framesPerSecond = 12, int version = 8);

    SwfWriter &background(const QColor &colour);
    // A rectangle of one colour, the whole stage unless an area is given; returns its character.
    int rectangle(const QColor &colour, const QRect &area = QRect());
    // The same filled with a gradient whose colours are all the one given: players draw it as
    // a gradient, and colour transforms of gradients the way they transform them.
    int gradientRectangle(const QColor &colour, const QRect &area = QRect());
    // A text field in a device font (the player's own font of that name), black on nothing;
    // returns its character. For a movie of version 5 or before, text is written in
    // windows-1251, as a Russian Windows wrote it; later ones write UTF-8.
    int deviceText(const QString &font, const QString &text, int pixelSize = 32);
    // A button that shows the character in each of its states, the character's area the one that
    // takes the mouse, and runs the actions when the reader releases the mouse over it; returns
    // its character.
    int button(int character, const class SwfActions &onRelease);
    // Places a character on the stage at a depth that holds nothing.
    SwfWriter &place(int depth, int character);
    SwfWriter &remove(int depth);
    // Shows what the depth holds in one colour: a colour transform that multiplies its own
    // colours by nothing and adds the colour.
    SwfWriter &paint(int depth, const QColor &colour);
    // A streamed sound of a frame's length played with each frame from here on (uncompressed,
    // 8 bits at 5.5 kHz); the player keeps its frames in time with it.
    SwfWriter &streamSound();
    SwfWriter &actions(const class SwfActions &actions);
    SwfWriter &showFrame();
    // A frame without the streamed sound's piece: the sound is silent for a frame.
    SwfWriter &showSilentFrame();

    // The movie, its frame count the frames shown.
    QByteArray movie() const;

private:
    void tag(int code, const QByteArray &body);
    int rectangleFilled(const QByteArray &fillStyle, const QRect &area);
    QByteArray encoded(const QString &text) const;
    void appendStreamBlock();

    int m_width;
    int m_height;
    int m_framesPerSecond;
    int m_version;
    int m_frames = 0;
    int m_nextCharacter = 1;
    bool m_streaming = false;
    QByteArray m_tags;

    friend class SwfActions;
};

// The actions of one DoAction tag, each pushing, popping and calling as the player's stack
// machine does. Strings are written as the movie's version has them.
class SwfActions
{
public:
    explicit SwfActions(int version = 8) : m_version(version) {}
    // Actions written before, to be continued.
    static SwfActions of(const QByteArray &bytes, int version = 8);

    SwfActions &push(const QString &text);
    SwfActions &push(double number);
    SwfActions &pushUndefined();
    // name's value (name may be a path: "_root.answer").
    SwfActions &getVariable(const QString &name);
    // Pops the value, sets name to it.
    SwfActions &setVariable(const QString &name);
    SwfActions &setVariable(const QString &name, const QString &value);
    // getURL(url, target) with constant strings; a target of "" is the movie's window, and
    // "FSCommand:command" with arguments as the target is fscommand(command, arguments).
    SwfActions &getUrl(const QString &url, const QString &target = QString());
    // The URL and target from the stack (the URL pushed first): getURL with computed strings,
    // loadVariables (into a level, "_level0", when loadVariables is set), loadMovie.
    SwfActions &getUrl2(bool loadVariables = false, bool loadTargetSprite = false);
    // Pops two strings, pushes their concatenation (the first pushed comes first).
    SwfActions &add();
    SwfActions &equals();
    SwfActions &logicalNot();
    // Pops a method name, an object, an argument count and the arguments (the last pushed
    // first), pushes the result.
    SwfActions &callMethod();
    // Pops a class name, an argument count and the arguments; pushes the new object.
    SwfActions &newObject();
    // Pops a name and an object, pushes the object's member.
    SwfActions &getMember();
    // Pops a value, a name and an object, sets the object's member.
    SwfActions &setMember();
    SwfActions &pop();
    SwfActions &stop();
    SwfActions &play();
    SwfActions &gotoFrame(int frame);
    // A jump onto itself: a script that never ends.
    SwfActions &loopWithoutEnd();
    // Pops a condition and skips the actions the skip builds when it holds.
    SwfActions &skipIf(const SwfActions &skipped);

    // Reports to the page: getURL("javascript:<function>('" + value + "')") with the value on
    // the stack.
    SwfActions &reportTo(const QString &function);

    const QByteArray &bytes() const { return m_bytes; }

private:
    SwfActions &action(int code, const QByteArray &payload = QByteArray());
    QByteArray string(const QString &text) const;

    int m_version;
    QByteArray m_bytes;
};
