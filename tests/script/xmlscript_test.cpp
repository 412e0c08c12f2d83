// The XML script converter and its field lookup.
#include "app/globals.h"
#include "platform/coop.h"
#include "script/xmlcheck.h"
#include "script/xmlerrordialog.h"
#include "script/xmlfields.h"
#include "script/xmlscript.h"
#include "scriptfixture.h"

#include <QDomDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Wraps body in the zirscript root behind an XML declaration; text, cue and el build the pieces
// inside it.
QString doc(const QString& body) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><zirscript>") + body +
           QStringLiteral("</zirscript>");
}
QString text(const QString& t) {
    return "<zirtext><text>" + t + "</text></zirtext>";
}
QString cue(const QString& type, const QString& more = {}) {
    return "<cue><type>" + type + "</type>" + more + "</cue>";
}
QString el(const QString& name, const QString& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}

// Globals is reset around each test because the converter reads Globals::zirdictionary, which some
// tests replace.
class XmlScript : public testing::Test {
protected:
    void SetUp() override { Globals::resetToLoadValues(); }
    void TearDown() override { Globals::resetToLoadValues(); }
    QString convert(const QString& in) { return script::convertXmlScript(in, options).prompterText; }
    script::XmlScriptOptions options;
};

// Each cue becomes [ type duration ] with no separator from the text around it. REMOTE and DVE
// show only their type, and FONT shows nothing.
TEST_F(XmlScript, TextPiecesAndCueMarkersInDocumentOrder) {
    // The XML parser delivers every line end as LF.
    const QString in = doc(text("Good evening.\r") + cue("V/O", el("duration", "0:30")) +
                           text("Fire downtown.") + text(" More.") + cue("SOT", el("duration", "1:05")) +
                           cue("REMOTE") + cue("DVE") + cue("FONT") + cue("Weather"));
    EXPECT_EQ(convert(in),
              "Good evening.\n[ V/O 0:30 ]Fire downtown. More.[ SOT 1:05 ][ REMOTE ][ DVE ][ Weather ]");
}

// Script text is unescaped once more, &amp; to & and a doubled backslash to one, but the duration
// field is not.
TEST_F(XmlScript, FieldsAreUnescapedWhereTheFormatSaysSo) {
    // The newsroom escapes once more inside the XML: "&amp;amp;" arrives as "&amp;".
    const QString in = doc(text("Tom &amp;amp; Jerry \\\\o/") + cue("V/O", el("duration", "&amp;amp;")));
    EXPECT_EQ(convert(in), "Tom & Jerry \\o/[ V/O &amp; ]");
}

TEST_F(XmlScript, ZirtextNameIgnoresCaseAndTypesIgnoreCase) {
    const QString in = doc("<ZIRTEXT><text>Caps.</text></ZIRTEXT>" + cue("v/o", el("duration", "0:10")));
    EXPECT_EQ(convert(in), "Caps.[ v/o 0:10 ]");
}

// A missing duration leaves two blanks before the bracket; a missing or empty type leaves [  ].
TEST_F(XmlScript, MissingFieldsReadEmpty) {
    EXPECT_EQ(convert(doc(cue("V/O"))), "[ V/O  ]");
    EXPECT_EQ(convert(doc("<cue><duration>1</duration></cue>")), "[  ]");
    EXPECT_EQ(convert(doc("<cue><type></type></cue>")), "[  ]");
}

// The key sot matches the type SOT, and an empty type is looked up under the empty key.
TEST_F(XmlScript, CueTypesGoThroughDisplayNames) {
    Globals::zirdictionary = std::make_shared<Dictionary>();
    Globals::zirdictionary->setValue("sot", "Sound");
    Globals::zirdictionary->setValue("", "Cue");
    EXPECT_EQ(convert(doc(cue("SOT", el("duration", "0:20")) + cue(""))), "[ Sound 0:20 ][ Cue ]");
}

// After a PKG cue, the later V/O, SOT, PKG, REMOTE, DVE and ANCHOR cues are dropped, while the BOX
// graphic and unlisted types still show. The text stays unless hideSuperClipText is set.
TEST_F(XmlScript, PackageSetsSuperclipUntilTheEnd) {
    const QString after = cue("V/O", el("duration", "1")) + cue("SOT", el("duration", "2")) +
                          cue("PKG", el("duration", "3")) + cue("REMOTE") + cue("DVE") + cue("ANCHOR") +
                          cue("BOX", el("graphictypeindex", "0") + el("mode", "0")) + cue("Other") +
                          text("tail");
    const QString in = doc(cue("PKG", el("duration", "2:00")) + after);
    EXPECT_EQ(convert(in), "[ PKG 2:00 ][ Graphic V/O ][ Other ]tail");
    options.hideSuperClipText = true;
    EXPECT_EQ(convert(in), "[ PKG 2:00 ][ Graphic V/O ][ Other ]");
}

// A PKG with forceprompter 1 starts no such hiding, so the later cue and the text both remain.
TEST_F(XmlScript, ForcedPackageLeavesLaterCuesShown) {
    const QString in = doc(cue("PKG", el("duration", "2:00") + el("forceprompter", "1")) +
                           cue("V/O", el("duration", "0:15")) + text("tail"));
    options.hideSuperClipText = true;
    EXPECT_EQ(convert(in), "[ PKG 2:00 ][ V/O 0:15 ]tail");
}

// The marker needs graphictypeindex and mode both 0; a missing mode counts as not 0.
TEST_F(XmlScript, BoxShowsOnlyForIndexAndModeZero) {
    EXPECT_EQ(convert(doc(cue("BOX", el("graphictypeindex", "0") + el("mode", "0")))), "[ Graphic V/O ]");
    EXPECT_EQ(convert(doc(cue("BOX", el("graphictypeindex", "1") + el("mode", "0")))), "");
    EXPECT_EQ(convert(doc(cue("BOX", el("graphictypeindex", "0")))), "");
}

struct AnchorCase {
    const char* name;
    bool fromRoles;
    bool nameOnly;
    QString label;
    QString anchorName;
    QString marker;
};

class AnchorText : public XmlScript, public testing::WithParamInterface<AnchorCase> {};

// The roles map Anchor 1 to a name and Blank Role to one blank, and the ANCHOR type displays as
// Presenter.
TEST_P(AnchorText, Marker) {
    const AnchorCase& c = GetParam();
    options.useAnchorNamesFromRoles = c.fromRoles;
    options.anchorNameOnly = c.nameOnly;
    options.roles = std::make_shared<Dictionary>();
    options.roles->setValue("Anchor 1", "Jane Roe");
    options.roles->setValue("Blank Role", " ");
    Globals::zirdictionary = std::make_shared<Dictionary>();
    Globals::zirdictionary->setValue("Anchor", "Presenter");
    const QString in = doc(cue("ANCHOR", el("anchorlabel", c.label) + el("anchorname", c.anchorName)));
    EXPECT_EQ(convert(in), "[ " + c.marker + " ]");
}

// Without roles, the marker is the label and name joined by a blank, or only the name when
// anchorNameOnly is set. A blank name falls back to the label, and two blank fields fall back to
// the display name. With roles, the label is unescaped and looked up ignoring case. A found value,
// even a blank, is the marker; a miss falls through, so Anchor&amp;amp; ends as Anchor& X.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorText,
    testing::Values(AnchorCase{"LabelAndName", false, false, "A1", "John", "A1 John"},
                    AnchorCase{"NameOnly", false, true, "A1", "John", "John"},
                    AnchorCase{"NameOnlyBlankNameShowsLabel", false, true, "A1", "  ", "A1"},
                    AnchorCase{"BlankBothShowsDisplayName", false, false, "", " ", "Presenter"},
                    AnchorCase{"BlankBothNameOnly", false, true, "", "", "Presenter"},
                    AnchorCase{"FromRolesIgnoresCase", true, false, "anchor 1", "John", "Jane Roe"},
                    AnchorCase{"FromRolesBlankValueKept", true, false, "Blank Role", "John", " "},
                    AnchorCase{"RoleMissingFallsThrough", true, true, "A9", "John", "John"},
                    AnchorCase{"RoleLabelUnescaped", true, false, "Anchor&amp;amp;", "X", "Anchor& X"}),
    [](const auto& info) { return std::string(info.param.name); });

// When useAnchorNamesFromRoles is set but there is no roles dictionary, the marker is label and
// name.
TEST_F(XmlScript, NoRolesDictionaryFallsThrough) {
    options.useAnchorNamesFromRoles = true;
    EXPECT_EQ(convert(doc(cue("ANCHOR", el("anchorlabel", "A1") + el("anchorname", "John")))), "[ A1 John ]");
}

// Notes are cut within script text only, never across or inside a marker's square brackets.
TEST_F(XmlScript, HiddenBracketsNeverTakeCueMarkers) {
    options.hideBracketedText = true;
    const QString in =
        doc(text("Fire [check name] downtown.") + cue("V/O", el("duration", "0:30")) + text(" End [note]"));
    EXPECT_EQ(convert(in), "Fire downtown.[ V/O 0:30 ] End ");
}

// Text that does not parse as XML, whether empty or broken, comes back as given, except that <~<
// and >~> become [ and ]. hideBracketedText still strips its notes.
TEST_F(XmlScript, TextThatIsNotXmlPassesThrough) {
    EXPECT_EQ(convert(""), "");
    EXPECT_EQ(convert("Plain words [note] <~< here >~>"), "Plain words [note] [ here ]");
    EXPECT_EQ(convert("<zirscript><zirtext>broken"), "<zirscript><zirtext>broken");
    options.hideBracketedText = true;
    EXPECT_EQ(convert("Plain words [note] stay"), "Plain words stay");
}

// Inside XML the same brackets arrive escaped and still become [ and ].
TEST_F(XmlScript, ProvisionalBracketsInScriptTextBecomeSquare) {
    EXPECT_EQ(convert(doc(text("a &lt;~&lt; b &gt;~&gt; c"))), "a [ b ] c");
}

// Empty text, plain words and mismatched tags give false rather than an exception.
TEST(IsItXml, AnswersWithoutRaising) {
    EXPECT_TRUE(Globals::isitxml("<a/>"));
    EXPECT_TRUE(Globals::isitxml("<?xml version=\"1.0\"?><a><b>x</b></a>"));
    EXPECT_FALSE(Globals::isitxml(""));
    EXPECT_FALSE(Globals::isitxml("just words"));
    EXPECT_FALSE(Globals::isitxml("<a><b></a>"));
}

// The search is depth first, so x/type is found before the later sibling type. Names match
// case-sensitively, and an element holding an element, or nothing, reads empty, as does a null
// node.
TEST(FindNodeToText, FirstDescendantInDocumentOrder) {
    QDomDocument d;
    ASSERT_TRUE(d.setContent(QStringLiteral(
        "<cue><x><type>inner</type></x><type>outer</type><empty/><nested><b>bold</b></nested></cue>")));
    const QDomElement root = d.documentElement();
    EXPECT_EQ(Globals::findnodetotext(root, "type"), "inner");
    EXPECT_EQ(Globals::findnodetotext(root, "missing"), "");
    EXPECT_EQ(Globals::findnodetotext(root, "empty"), "");
    EXPECT_EQ(Globals::findnodetotext(root, "nested"), "");
    EXPECT_EQ(Globals::findnodetotext(root, "TYPE"), "");
    EXPECT_EQ(Globals::findnodetotext(QDomNode(), "type"), "");
    // The element itself is not one of its descendants.
    EXPECT_EQ(Globals::findnodetotext(root, "cue"), "");
}

} // namespace

namespace {

// The scripted dialogs are installed only around the call. The explanation joins the first two
// report parts with a blank and puts the third after Node:.
TEST(XmlErrorDialog, ShowsTheParserReport) {
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::install(&dialogs);
    script::showXmlErrorDialog({"unexpected end of file", "3", "17"});
    platform::Dialogs::install(nullptr);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Error Reading Script");
    EXPECT_EQ(dialogs.asked[0].message, "Error: Could not read file contents... XML error: ");
    EXPECT_EQ(dialogs.asked[0].explanation, "unexpected end of file 3 Node: 17");
    EXPECT_EQ(dialogs.asked[0].buttons, QStringList{"OK"});
}

} // namespace

namespace {

// A text piece is followed by depth nested a elements. The reserve allows seven characters per
// level, for <a> and </a>.
QString nested(int depth) {
    QString s = QStringLiteral("<zirscript><zirtext><text>Top.</text></zirtext>");
    s.reserve(s.size() + depth * 7 + 20);
    for (int i = 0; i < depth; ++i)
        s += QStringLiteral("<a>");
    for (int i = 0; i < depth; ++i)
        s += QStringLiteral("</a>");
    return s + QStringLiteral("</zirscript>");
}

// Runs one function as the body of a platform::CoopThread; the destructor calls Kill.
class CoopLoad : public platform::CoopThread {
public:
    explicit CoopLoad(std::function<void()> work) : m_work(std::move(work)) {}
    ~CoopLoad() override { Kill(); }

protected:
    void Event_Run() override { m_work(); }

private:
    std::function<void()> m_work;
};

} // namespace

// A deeply nested script, loaded on a cooperative thread's small stack, is
// refused with the parser's report instead of overflowing the stack; its
// parse takes time in proportion to its length, so even 100,000 levels pass
// in a moment.
TEST_F(XmlScript, DeepNestingIsRefusedWithAReport) {
    // 200 levels inside one cue element: an ordinary, if odd, cue.
    EXPECT_EQ(convert(doc(text("Shallow.") + nested(200))), "Shallow.[  ]");
    // Every depth, from just past kMaxXmlDepth to 100,000, must give the same report, which names
    // 256 levels.
    for (const int depth : {script::kMaxXmlDepth + 1, 11000, 100000}) {
        SCOPED_TRACE(depth);
        const QString in = nested(depth);
        EXPECT_TRUE(Globals::isitxml(in)) << "it is well-formed XML";
        script::XmlScriptResult result;
        // result is captured by reference, so it is read only after the loop below sees the thread
        // finished.
        CoopLoad load([&] { result = script::convertXmlScript(in, options); });
        load.Run();
        // The cooperative thread advances only when runDueThreads runs it, so the test drives it
        // until it stops.
        while (load.isRunning())
            platform::runDueThreads();
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.error->message, QStringLiteral("elements nested more than 256 levels deep"));
        EXPECT_EQ(result.prompterText, "") << "nothing of it reaches the prompter";
    }
}
