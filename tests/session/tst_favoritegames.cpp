/*
 * Checks the round trip of a favorite: the game on the table is written out as one line of four
 * values, and reading that line back deals the game afresh from its number. The tests drive the
 * game through play, let favorites write the file, and then compare bytes, card positions and the
 * recorded log of side effects. The fixed clock set in Fixture has to be in place before the first
 * AddFavorite, as the expected bytes include the time.
 */
#include "SessionFixture.h"
#include "session/FavoriteGames.h"

#include <QTest>

namespace {

struct Fixture : SessionFixture {
    FavoriteGames favorites{data, *dataFolders, *preferences, play, &prompts};

    Fixture() {
        // A fixed time makes the written file comparable byte for byte; 14:07:09 also shows that
        // minutes and seconds keep their leading zero.
        favorites.SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        play.SetFavoriteReader(&favorites);
    }
    QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

class TestFavoriteGames : public QObject {
    Q_OBJECT
private slots:
    void addsTheGameOnTheTable();
    void playingAFavoriteDealsItAfresh();
    void whatIsNoFavoriteIsRefused();
};

void TestFavoriteGames::addsTheGameOnTheTable() {
    Fixture f;
    QCOMPARE(f.favorites.AddFavorite(), QString()); // no game, no favorite
    f.play.Play(QStringLiteral("Arena"), SessionFixture::Number(10231));
    // Without a path, AddFavorite names the file after game and number inside the favorites folder
    // and returns where it went.
    const QString path = f.favorites.AddFavorite();
    QCOMPARE(path, QDir(f.dataFolders->FavFolder()).filePath(QStringLiteral("Arena - 10231")));
    QCOMPARE(f.Bytes(path), QByteArray("\"Arena\",10231,\"Ann\",#2024-03-05 14:07:09#\r\n"));

    // A number typed by the player is a text, and is kept as one.
    f.play.Play(QStringLiteral("Arena"), *GameNumber::FromText(QStringLiteral("12")));
    const QString typed = f.favorites.AddFavorite(f.Path(QStringLiteral("typed")));
    QCOMPARE(f.Bytes(typed), QByteArray("\"Arena\",\"12\",\"Ann\",#2024-03-05 14:07:09#\r\n"));
}

void TestFavoriteGames::playingAFavoriteDealsItAfresh() {
    Fixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(31));
    const auto fresh = f.Position();
    const QString path = f.favorites.AddFavorite();
    f.DealRow();
    // A nonzero time and a dealt row make sure that the zero time, zero moves and fresh position
    // checked below come from a new deal and not from leftovers.
    f.play.SetTime(300);
    f.log.calls.clear();

    QVERIFY(f.play.PlayFavFile(path));
    // The game on the table ended first, as any game replaced by another.
    QCOMPARE(f.log.calls.mid(0, 3), QStringList({QStringLiteral("AddScore 0"), QStringLiteral("AddSesGame 0"),
                                                 QStringLiteral("AutoSave 0")}));
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    QCOMPARE(f.play.GameNo(), SessionFixture::Number(31));
    QCOMPARE(f.play.Game_LoadingType(), LoadType::New);
    QCOMPARE(f.play.Time(), 0);
    QCOMPARE(f.play.Moves(), int16_t(0));
    QCOMPARE(f.Position(), fresh);
    // Played from a favorite, the game is added again in the same form.
    QCOMPARE(f.Bytes(f.favorites.AddFavorite(f.Path(QStringLiteral("again")))), f.Bytes(path));
}

void TestFavoriteGames::whatIsNoFavoriteIsRefused() {
    Fixture f;
    f.play.Play(QStringLiteral("Spider"), SessionFixture::Number(31));
    const QString junk = QDir(f.dataFolders->FavFolder()).filePath(QStringLiteral("junk"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One value where four are needed, so the refusal comes from the count.
    file.write("hello\r\n");
    file.close();
    f.log.calls.clear();

    QVERIFY(!f.play.PlayFavFile(junk));
    QCOMPARE(
        f.prompts.Messages(),
        QStringList{QStringLiteral("Silkrow cannot play \"junk\".\n\nIt is not a favorite file: it does not "
                                   "hold four values.")});
    // The game on the table goes on.
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QCOMPARE(f.play.GameNo(), SessionFixture::Number(31));
    QVERIFY(f.log.calls.isEmpty());
}

QTEST_GUILESS_MAIN(TestFavoriteGames)
#include "tst_favoritegames.moc"
