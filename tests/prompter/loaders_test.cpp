// Loading script files: encodings, format recognition, text options, log lines.
#include "loaderfixture.h"
#include "platform/filekind.h"
#include "prompter/bufferrender.h"
#include "script/scriptfile.h"

#include <sys/stat.h>

namespace {

// Adds files carrying Mac type and creator codes on top of the LoaderFixture directory, window and
// log.
class FileLoad : public LoaderFixture {
protected:
    // A file with Mac type and creator codes; skips the test where the file
    // system keeps no extended attributes.
    QString typedFile(const QString& name, const QByteArray& bytes, const QString& type,
                      const QString& creator) {
        const QString path = writeFile(name, bytes);
        // Both attribute calls must succeed; the empty path returned otherwise is what the tests
        // check before calling GTEST_SKIP.
        if (!(platform::setMacType(path, type) && platform::setMacCreator(path, creator)))
            return {};
        return path;
    }
};

// A missing or empty path returns false before anything is touched: the buffer, acktext, the log
// and frame 0 all keep their earlier state.
TEST_F(FileLoad, MissingFileChangesNothing) {
    Globals::myinbuffer = QStringLiteral("before");
    window->acktext = QStringLiteral("raw");
    EXPECT_FALSE(window->textfiletowaste(dir.filePath("absent.txt")));
    EXPECT_FALSE(window->superloadfile(dir.filePath("absent.txt"), 0, true));
    EXPECT_FALSE(window->textfiletowaste(""));
    EXPECT_EQ(Globals::myinbuffer, "before");
    EXPECT_EQ(window->acktext, "raw");
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(Globals::myframe[0].isNull());
}

TEST_F(FileLoad, FolderIsNoScript) {
    EXPECT_FALSE(window->superloadfile(dir.path(), 0, true));
    EXPECT_TRUE(Globals::myframe[0].isNull());
}

TEST_F(FileLoad, PlainTextWithoutNameDividers) {
    const QString path = writeFile("story.txt", QString::fromUtf8("  Grüße\tWelt  ").toUtf8());
    ASSERT_TRUE(window->textfiletowaste(path));
    EXPECT_EQ(window->acktext, QString::fromUtf8("  Grüße\tWelt  "));
    // Without name dividers the text is trimmed, the tab widens to five spaces and a dash line
    // closes the buffer: "Grüße" (5) plus 5 spaces plus "Welt" (4) makes 14 characters, while
    // acktext keeps the raw text.
    EXPECT_EQ(Globals::myinbuffer, QString::fromUtf8("Grüße     Welt\n----------\n"));
    EXPECT_TRUE(logged("File Exists " + path));
    // The logged count is that of the raw text: 2 + 5 + 1 + 4 + 2 = 14 characters.
    EXPECT_TRUE(logged("Loaded File 14 characters"));
}

TEST_F(FileLoad, PlainTextWithNameDividersKeepsBlanks) {
    Globals::usenamedivider = true;
    ASSERT_TRUE(window->textfiletowaste(writeFile("story", "  word\tword  ")));
    // With dividers on, the leading and trailing blanks stay and no dash line is added; only the
    // tab is widened.
    EXPECT_EQ(Globals::myinbuffer, "  word     word  ");
}

TEST_F(FileLoad, EncodingStep) {
    // The first file is not UTF-8 yet comes out as the accented, curly-quoted text; in the second
    // the leading bytes do not reach acktext.
    ASSERT_TRUE(window->textfiletowaste(writeFile("mac.txt", "Caf\x8E \xD2quoted\xD3")));
    EXPECT_EQ(window->acktext, QString::fromUtf8("Café “quoted”"));
    ASSERT_TRUE(window->textfiletowaste(writeFile("bom.txt", "\xEF\xBB\xBF"
                                                             "caf\xC3\xA9")));
    EXPECT_EQ(window->acktext, QString::fromUtf8("café"));
}

TEST_F(FileLoad, UnregisteredTypeIsOldFormat) {
    ASSERT_TRUE(window->textfiletowaste(writeFile("story.doc", " old\tstyle ")));
    // An extension with no registered kind goes the old-format way, which trims and widens just as
    // plain text does.
    EXPECT_EQ(Globals::myinbuffer, "old     style\n--------------\n");
    EXPECT_TRUE(logged("Insert text of old format script"));
}

TEST_F(FileLoad, XmlScriptFile) {
    const QByteArray xml = "<?xml version=\"1.0\"?><zirscript><zirtext><text>Hello.</text></zirtext>"
                           "<cue><type>v/o</type><duration>0:30</duration></cue></zirscript>";
    ASSERT_TRUE(window->textfiletowaste(writeFile("story.zsc", xml)));
    // The cue follows the text directly as "[ type duration ]", and no divider line is added.
    EXPECT_EQ(Globals::myinbuffer, "Hello.[ v/o 0:30 ]");
    EXPECT_TRUE(logged("Process ZIR XML script format"));
}

TEST_F(FileLoad, MakeAllCapsTakesCueMarkersToo) {
    Globals::makeallcaps = true;
    const QByteArray xml = "<zirscript><zirtext><text>Hello.</text></zirtext>"
                           "<cue><type>v/o</type><duration>0:30</duration></cue></zirscript>";
    ASSERT_TRUE(window->superloadfile(writeFile("story.zsc", xml), 0, false));
    // Upper-casing happens after the cue has become text, so the cue's type is upper-cased as
    // well.
    EXPECT_EQ(Globals::myinbuffer, "HELLO.[ V/O 0:30 ]");
}

TEST_F(FileLoad, RtfLoadsEmptyIntoAPictureOfItsOwn) {
    const QString path = writeFile("story.rtf", "{\\rtf1 Hello}");
    // The buffer held an earlier script; the empty one must not show it again.
    Globals::myinbuffer = QStringLiteral("Earlier script");
    // Frame 1 is first filled from another script, so that its cache key can tell a fresh picture
    // from a leftover one.
    ASSERT_TRUE(prompter::renderIntoBuffer(*window, 1, QStringLiteral("earlier.txt")));
    const qint64 earlier = Globals::myframe[1].cacheKey();
    ASSERT_TRUE(window->superloadfile(path, 1, false));
    EXPECT_EQ(Globals::myinbuffer, "");
    EXPECT_NE(Globals::myframe[1].cacheKey(), earlier);
    const QImage& frame = Globals::myframe[1];
    // Even an empty script gets a picture one field high plus 20 rows, and it holds nothing but
    // black background.
    ASSERT_EQ(frame.height(), window->Canvas1->height() + 20);
    QImage background(frame.size(), frame.format());
    background.fill(QColor(Qt::black));
    EXPECT_EQ(frame, background) << "nothing but background";
    EXPECT_TRUE(logged("Beginning wastetobuffer 1 story.rtf"));

    // With blank lines and name dividers the buffer shows four empty lines under the name band.
    Globals::usenamedivider = true;
    // A true third argument puts four carriage returns ahead of the text, so the empty script
    // becomes four blank lines.
    ASSERT_TRUE(window->superloadfile(path, 0, true));
    EXPECT_EQ(Globals::myinbuffer, "\r\r\r\r");
    EXPECT_FALSE(Globals::myframe[0].isNull());
    EXPECT_TRUE(logged("Beginning wastetobuffer 0 story.rtf"));
}

TEST_F(FileLoad, SuperloadfileAddsBlankLinesAndRenders) {
    const QString path = writeFile("Morning News.txt", "Good morning");
    ASSERT_TRUE(window->superloadfile(path, 0, true));
    EXPECT_EQ(Globals::myinbuffer, "\r\r\r\rGood morning\n----------\n");
    EXPECT_EQ(Globals::myframe[0].width(), window->Canvas1->width());
    // The flip frame is the main frame mirrored left to right.
    EXPECT_EQ(Globals::myflipframe[0], Globals::myframe[0].mirrored(true, false));
    EXPECT_TRUE(logged("Beginning wastetobuffer 0 Morning News.txt"));
}

TEST_F(FileLoad, SectionSignFileByCreator) {
    Globals::usenamedivider = true;
    const QString path = typedFile("nd.txt", "Slug\xA4 Words (a note) more \xA4trailer", "TEXT", "NDBS");
    if (path.isEmpty())
        GTEST_SKIP() << "no extended attributes on this file system";
    ASSERT_TRUE(window->textfiletowaste(path));
    // The creator code picks the format that keeps only the text between the two marker bytes;
    // acktext keeps the parenthesis, while the buffer drops it and ends lines with \r.
    EXPECT_EQ(window->acktext, "Words (a note) more");
    EXPECT_EQ(Globals::myinbuffer, "Words  more\r-----------\r");
}

TEST_F(FileLoad, CueFileByMacType) {
    const QString path = typedFile("cues.vid", "Text\x02\x03SOT\t|||0:20||Mayor\x02More", "vids", "????");
    if (path.isEmpty())
        GTEST_SKIP() << "no extended attributes on this file system";
    ASSERT_TRUE(window->textfiletowaste(path));
    // The type code alone picks the cue format: the cue becomes its own "<<...>>" line with the
    // duration in parentheses.
    EXPECT_EQ(Globals::myinbuffer, "Text\r<<SOT (0:20) Mayor >>\rMore\r-------------\r");
    EXPECT_TRUE(logged("Process new script format"));
}

} // namespace

namespace {

// Files that are no script: each is refused at once with a message naming
// the reason, and the buffers stay as they were.
TEST_F(FileLoad, OnlyRegularFilesWithinTheLimitAreRead) {
    const QString fifo = dir.filePath("x.txt");
    // There are three refusals: a FIFO, a link to /dev/zero, and a file one byte over
    // kMaxScriptBytes. Each gives exactly one dialog message, and the same text is logged.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.txt");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString huge = dir.filePath("huge.txt");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(script::kMaxScriptBytes + 1));
    }
    struct Case {
        QString path;
        QString message;
    };
    for (const Case& c : {Case{fifo, "Script \"x.txt\" was not read: it is not a regular file."},
                          Case{zero, "Script \"zero.txt\" was not read: it is not a regular file."},
                          Case{huge, "Script \"huge.txt\" was not read: it is larger than 32 MB."}}) {
        dialogs.messages.clear();
        EXPECT_FALSE(window->superloadfile(c.path, 0, true)) << c.path.toStdString();
        EXPECT_EQ(dialogs.messages, std::vector<QString>{c.message});
        EXPECT_TRUE(logged(c.message));
        EXPECT_TRUE(Globals::myframe[0].isNull());
    }
}

// A file name with a line end cannot forge a line of the running log.
TEST_F(FileLoad, FileNameWithALineEndStaysOnOneLogLine) {
    // The newline in the name is logged escaped as backslash-n, so the name's second half never
    // starts a log line of its own.
    const QString path = writeFile("a\nZIR Prompter: Check Failed.txt", "Words");
    ASSERT_TRUE(window->textfiletowaste(path));
    for (const QString& line : logLines())
        EXPECT_FALSE(line.startsWith("ZIR Prompter: Check Failed")) << line.toStdString();
    EXPECT_TRUE(logged("File Exists " + dir.path() + "/a\\nZIR Prompter: Check Failed.txt"));
}

} // namespace
