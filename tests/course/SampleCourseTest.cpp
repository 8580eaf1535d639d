// The build places the sample course beside the program (course/place-sample.cmake), as it does
// in build/; an author's course there is never overwritten, and the sample fills only the
// folders no course holds.
#include "support/TestFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString sample = QStringLiteral(ZERAN_SOURCE_DIR "/course");
const QStringList courseFolders{"lek", "lab", "bilet", "Test"};
} // namespace

class SampleCourseTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sampleGoesWhereNoCourseIs();
    void authorsCourseIsKept_data();
    void authorsCourseIsKept();
    void sampleComesBackWhereOnlyTheSampleWas();
    void linkedFolderIsKeptAndNothingWrittenThrough();

private:
    bool build();
    QString path(const QString &relative) const { return m_folder->filePath(relative); }
    static QByteArray read(const QString &file);
    // Every file below folder, by its path relative to it, with a checksum of its content.
    static QMap<QString, QByteArray> files(const QString &folder);
    bool holdsTheSample(const QString &courseFolder) const;

    std::unique_ptr<QTemporaryDir> m_folder;
};

void SampleCourseTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// What the build runs for the sample course, with the temporary folder as the program's.
bool SampleCourseTest::build()
{
    QProcess cmake;
    cmake.start(QStringLiteral(ZERAN_CMAKE),
                {"-DSAMPLE=" + sample, "-DPROGRAM_FOLDER=" + m_folder->path(), "-P",
                 sample + "/place-sample.cmake"});
    if (!cmake.waitForFinished(30000) || cmake.exitCode() != 0) {
        qWarning("%s", cmake.readAllStandardError().constData());
        return false;
    }
    return true;
}

QByteArray SampleCourseTest::read(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QMap<QString, QByteArray> SampleCourseTest::files(const QString &folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        found.insert(QDir(folder).relativeFilePath(file),
                     QCryptographicHash::hash(read(file), QCryptographicHash::Sha256));
    }
    return found;
}

bool SampleCourseTest::holdsTheSample(const QString &courseFolder) const
{
    const QMap<QString, QByteArray> expected = files(sample + '/' + courseFolder);
    return !expected.isEmpty() && files(path(courseFolder)) == expected;
}

void SampleCourseTest::sampleGoesWhereNoCourseIs()
{
    QVERIFY(build());
    for (const QString &folder : courseFolders)
        QVERIFY2(holdsTheSample(folder), qPrintable(folder));
    QVERIFY(build());
    for (const QString &folder : courseFolders)
        QVERIFY2(holdsTheSample(folder), qPrintable(folder));
}

void SampleCourseTest::authorsCourseIsKept_data()
{
    QTest::addColumn<QString>("authorsFile");
    QTest::addColumn<QString>("absentFolder");
    QTest::addColumn<bool>("overSample");
    // An author's course in place of the sample, or the sample changed by its author.
    QTest::newRow("a changed lesson") << "lek/1.htm" << QString() << true;
    QTest::newRow("a lesson of the author's beside the sample's")
        << "lek/7.htm" << QString() << true;
    QTest::newRow("a picture of the author's in a sub-folder")
        << "lab/img/extra.png" << QString() << true;
    QTest::newRow("an upper-case folder") << "LEK/1.HTM"
                                          << "lek" << false;
    QTest::newRow("the tests' folder in lower case") << "test/test.mht"
                                                     << "Test" << false;
    QTest::newRow("an archive of another name") << "bilet/билеты.mht" << QString() << false;
}

void SampleCourseTest::authorsCourseIsKept()
{
    QFETCH(QString, authorsFile);
    QFETCH(QString, absentFolder);
    QFETCH(bool, overSample);
    if (overSample)
        QVERIFY(build());
    QVERIFY(QDir().mkpath(QFileInfo(path(authorsFile)).path()));
    const QByteArray authors = "<html><body>Курс автора</body></html>";
    QVERIFY(TestFile::write(path(authorsFile), authors));
    const QString authorsFolder = authorsFile.section('/', 0, 0);
    const QMap<QString, QByteArray> before = files(path(authorsFolder));

    QVERIFY(build());
    QVERIFY(build());
    QCOMPARE(read(path(authorsFile)), authors);
    QCOMPARE(files(path(authorsFolder)), before);
    if (!absentFolder.isEmpty())
        QVERIFY(!QFileInfo::exists(path(absentFolder)));
    for (const QString &folder : courseFolders) {
        if (folder.compare(authorsFolder, Qt::CaseInsensitive) != 0)
            QVERIFY2(holdsTheSample(folder), qPrintable(folder));
    }
}

// A folder with nothing but the sample's files is the sample: a file the reader removed comes
// back, and one the sample no longer has (recorded when an older sample put it there) goes.
void SampleCourseTest::sampleComesBackWhereOnlyTheSampleWas()
{
    QVERIFY(build());
    QVERIFY(QFile::remove(path("lek/3.htm")));
    const QByteArray older = "<html><body>Урок из прежнего образца</body></html>";
    QVERIFY(TestFile::write(path("lek/7.htm"), older));
    QFile record(path("sample-course.sha256"));
    QVERIFY(record.open(QIODevice::Append));
    record.write(QCryptographicHash::hash(older, QCryptographicHash::Sha256).toHex() +
                 "  lek/7.htm\n");
    record.close();

    QVERIFY(build());
    QVERIFY(holdsTheSample("lek"));
}

// A course folder may be a link to a course elsewhere; the build leaves the link and writes
// nothing where it leads, even where that holds the sample's own files.
void SampleCourseTest::linkedFolderIsKeptAndNothingWrittenThrough()
{
    const QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(sample + "/lek/1.htm", elsewhere.filePath("1.htm")));
    QVERIFY(QFile::link(elsewhere.path(), path("lek")));
    QVERIFY(build());
    QCOMPARE(QFileInfo(path("lek")).symLinkTarget(), elsewhere.path());
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1.htm"});
    QVERIFY(holdsTheSample("lab"));
}

QTEST_GUILESS_MAIN(SampleCourseTest)
#include "SampleCourseTest.moc"
