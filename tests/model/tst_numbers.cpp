// SPDX-License-Identifier: MIT
#include "model/Numbers.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

// Checks three conversions between text and numbers: LeadingNumber reads as much of a text as
// forms a number, NumToText writes an integer or a float as text, and AddToSingle adds a double
// weight to a float sum. Before a test that has a partner named with _data, Qt Test calls that
// partner and then runs the test once for each row. QFETCH finds a column by its name, the rows
// fill the columns by order, so both must change together. The tests share nothing but the default
// locale, which is set once before them.
class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the first test. German writes 0.5 as 0,5, so a conversion
    // that leaned on the default locale would fail the rows below.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German)); }
    void leadingNumber_data();
    void leadingNumber();
    void integerText_data();
    void integerText();
    void singleText_data();
    void singleText();
    void singleSums_data();
    void singleSums();
    void infinitiesCancel();
};

void TestNumbers::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    QTest::newRow("decimal")            << u"0.5"_s       << 0.5;
    // Blanks are skipped wherever they stand, even between the sign and the digits or within the
    // digits.
    QTest::newRow("blanks anywhere")    << u" - 0.5 "_s   << -0.5;
    QTest::newRow("stops at letter")    << u"2x"_s        << 2.0;
    QTest::newRow("digit groups")       << u"1 000"_s     << 1000.0;
    QTest::newRow("tab and line feed")  << u"\t1\n2"_s    << 12.0;
    QTest::newRow("carriage return ends") << u"1\r2"_s    << 1.0;
    QTest::newRow("comma ends")         << u"0,5"_s       << 0.0;
    QTest::newRow("letters")            << u"abc"_s       << 0.0;
    QTest::newRow("empty")              << QString()      << 0.0;
    QTest::newRow("point first")        << u".25"_s       << 0.25;
    QTest::newRow("point last")         << u"5."_s        << 5.0;
    QTest::newRow("plus")               << u"+3"_s        << 3.0;
    // One sign is taken; the second is no digit, so no number has been read and the result is 0.
    QTest::newRow("two signs")          << u"--3"_s       << 0.0;
    QTest::newRow("second point ends")  << u"1.2.3"_s     << 1.2;
    QTest::newRow("exponent")           << u"1e3"_s       << 1000.0;
    QTest::newRow("signed exponent")    << u"25E-1"_s     << 2.5;
    // An exponent without digits is dropped, and the 1 before it still counts.
    QTest::newRow("exponent no digits") << u"1e+"_s       << 1.0;
    QTest::newRow("blank in exponent")  << u"1 E 2"_s     << 100.0;
    QTest::newRow("hex")                << u"&H1F"_s      << 31.0;
    QTest::newRow("hex lower case")     << u"&hff"_s      << 255.0;
    QTest::newRow("octal")              << u"&O17"_s      << 15.0;
    QTest::newRow("octal stops at 8")   << u"&o78"_s      << 7.0;
    // An ampersand needs H or O after it; the 5 is not read as a decimal number instead.
    QTest::newRow("ampersand alone")    << u"&5"_s        << 0.0;
    QTest::newRow("huge")               << u"1E400"_s     << inf;
    QTest::newRow("huge negative")      << u"-1E400"_s    << -inf;
    // The exponent has twenty digits, more than a 64-bit integer holds, and must still give
    // infinity instead of wrapping round to some smaller power.
    QTest::newRow("huge exponent")      << u"1e99999999999999999999"_s << inf;
    QTest::newRow("many digits")        << u"1"_s + QString(400, u'0') << inf;
    QTest::newRow("tiny")               << u"1E-400"_s    << 0.0;
    // This is 1E-401 written out, below the smallest double. QCOMPARE allows doubles a small
    // relative error, but an expected 0 leaves it no room.
    QTest::newRow("tiny by digits")     << u"."_s + QString(400, u'0') + u"1"_s << 0.0;
    // clang-format on
}

void TestNumbers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(LeadingNumber(text), number);
}

void TestNumbers::integerText_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // A number that is not negative gets a blank where the minus sign would stand. The casts give
    // each cell the type of its column, which Qt Test insists on.
    QTest::newRow("one") << qint64(1) << u" 1"_s;
    QTest::newRow("twelve") << qint64(12) << u" 12"_s;
    QTest::newRow("zero") << qint64(0) << u" 0"_s;
    QTest::newRow("negative") << qint64(-7) << u"-7"_s;
    QTest::newRow("beyond 16 bits") << qint64(40000) << u" 40000"_s;
}

void TestNumbers::integerText()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(NumToText(value), text);
}

void TestNumbers::singleText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    const float inf = std::numeric_limits<float>::infinity();
    // clang-format off
    QTest::newRow("2.5")             << 2.5f         << u" 2.5"_s;
    QTest::newRow("-3")              << -3.0f        << u"-3"_s;
    QTest::newRow("half")            << 0.5f         << u" .5"_s;
    QTest::newRow("negative quarter") << -0.25f      << u"-.25"_s;
    QTest::newRow("zero")            << 0.0f         << u" 0"_s;
    QTest::newRow("negative zero")   << -0.0f        << u" 0"_s;
    QTest::newRow("3.3 nearest")     << 3.3f         << u" 3.3"_s;
    QTest::newRow("0.1 nearest")     << 0.1f         << u" .1"_s;
    QTest::newRow("hundred")         << 100.0f       << u" 100"_s;
    QTest::newRow("seven digits")    << 9999999.0f   << u" 9999999"_s;
    // Floats of this size lie 1 apart, so the literal is halfway between two of them and is
    // already 10000000 before NumToText sees it. Seven digits no longer hold it, hence the
    // exponent.
    QTest::newRow("rounds to 1E+07") << 9999999.5f   << u" 1E+07"_s;
    QTest::newRow("1E+07")           << 1e7f         << u" 1E+07"_s;
    QTest::newRow("large")           << 1.2345678e20f << u" 1.234568E+20"_s;
    QTest::newRow("largest")         << FLT_MAX      << u" 3.402823E+38"_s;
    // Fixed notation still serves at 1E-04; at 1E-05 the exponent form takes over.
    QTest::newRow("1E-04 is fixed")  << 1e-4f        << u" .0001"_s;
    QTest::newRow("1.5E-04")         << 1.5e-4f      << u" .00015"_s;
    QTest::newRow("-1E-05")          << -1e-5f       << u"-1E-05"_s;
    QTest::newRow("tiny")            << 4.470349e-9f << u" 4.470349E-09"_s;
    // The nearest float to 1E-45 is the smallest denormal, 2 to the power -149, and its seven
    // digits are what is written.
    QTest::newRow("denormal")        << 1e-45f       << u" 1.401298E-45"_s;
    QTest::newRow("infinity")        << inf          << u" Infinity"_s;
    QTest::newRow("minus infinity")  << -inf         << u"-Infinity"_s;
    QTest::newRow("not a number")    << std::numeric_limits<float>::quiet_NaN() << u" NaN"_s;
    // clang-format on
}

void TestNumbers::singleText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(NumToText(value), text);
}

void TestNumbers::singleSums_data()
{
    QTest::addColumn<float>("acc");
    QTest::addColumn<double>("weight");
    QTest::addColumn<float>("sum");
    const float inf = std::numeric_limits<float>::infinity();
    // clang-format off
    QTest::newRow("rounded once")       << 0.1f    << 0.2      << 0.3f;
    QTest::newRow("beyond the range")   << 0.0f    << 1e39     << inf;
    QTest::newRow("below the range")    << 0.0f    << -1e39    << -inf;
    QTest::newRow("sum overflows")      << FLT_MAX << double(FLT_MAX) << inf;
    // Next to FLT_MAX floats lie 2^104 apart. Adding 2^102 goes a quarter of that step, less than
    // half, so the sum rounds back to FLT_MAX.
    QTest::newRow("rounds down to max") << FLT_MAX << 0x1p102  << FLT_MAX;
    QTest::newRow("infinite weight")    << 1.0f    << std::numeric_limits<double>::infinity() << inf;
    // clang-format on
}

void TestNumbers::singleSums()
{
    QFETCH(float, acc);
    QFETCH(double, weight);
    QFETCH(float, sum);
    QCOMPARE(AddToSingle(acc, weight), sum);
}

void TestNumbers::infinitiesCancel()
{
    // A sum that went to infinity and meets the opposite infinity is not a number, not a crash.
    const float inf = std::numeric_limits<float>::infinity();
    // A NaN is unequal even to itself under ==, so the result is tested with isnan.
    QVERIFY(std::isnan(AddToSingle(inf, -double(inf))));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
