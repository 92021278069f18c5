/*
 * Writes the help text of the game as HTML: a rules page for one loaded game and a contents page
 * that links to the games in the catalogue. For a rules page, the deal plan is worked out once and
 * handed, with the game definition, to section writers that append to a shared page in reading
 * order. The numeric order codes of the definition are first turned into a pair of rank rule and
 * suit rule, adjusted to the suits in the deck, and the sentences are built from that pair. Links
 * carry a game id as text, and the last function turns such a link back into the id.
 */
#include "rules/RulesText.h"

#include "rules/Cards.h"
#include "rules/Catalogue.h"
#include "rules/Games.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// Ranks run from 0 for the Ace to 12 for the King. The same number is the length of a complete
// run, so a card total divided by it gives a count of suits or runs: 104 / 13 = 8.
constexpr int kRanks = 13;

// ---------------------------------------------------------------------------------------------
// Words.

QString NumberWord(int n) {
    // The index is the number itself, so the 21 entries cover 0 to 20. Zero reads as "no", which
    // suits phrases such as "no cards".
    static constexpr std::array<const char*, 21> words{
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    // The range test comes before the cast, because a negative number cast to size_t would become
    // a huge index.
    if (n >= 0 && n < static_cast<int>(words.size())) {
        return QLatin1String(words[static_cast<size_t>(n)]);
    }
    // Numbers outside the table are written in digits, so 24 gives "24".
    return QString::number(n);
}

// Raises the first letter only. Text that starts with digits, as NumberWord gives above twenty,
// comes back unchanged.
QString Capitalised(const QString& text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// "one card", "4 cards" - small counts in words.
QString Count(int n, const char* singular, const char* plural) {
    // Only exactly one takes the singular, so zero gives "no cards".
    return NumberWord(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? singular : plural);
}

// Any integer is accepted, because callers add offsets to a base rank without wrapping the sum
// themselves.
QString RankName(int rank) {
    static constexpr std::array<const char*, kRanks> names{"Ace",  "Two",   "Three", "Four", "Five",
                                                           "Six",  "Seven", "Eight", "Nine", "Ten",
                                                           "Jack", "Queen", "King"};
    // The remainder in C++ keeps the sign of the dividend, so 13 is added before the second
    // remainder. Rank 13 gives 0, an Ace, and rank -1 gives -1 + 13 = 12, a King.
    return QLatin1String(names[static_cast<size_t>(((rank % kRanks) + kRanks) % kRanks)]);
}

// "an Ace", "a King".
QString WithArticle(const QString& word) {
    // The test is case-sensitive and expects a capitalised word, as RankName returns. Among the
    // rank names, Ace and Eight take "an".
    const bool vowel = QStringLiteral("AEIOU").contains(word.left(1));
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + word;
}

// Takes zero-based pile indexes, both inclusive, and writes them counted from one: 0 and 3 give
// piles 1 to 4. The result contains an HTML entity, so it must reach the page without being
// escaped.
QString PileRange(int first, int last) {
    if (first == last) {
        return QStringLiteral("pile %1").arg(first + 1);
    }
    return QStringLiteral("piles %1&ndash;%2").arg(first + 1).arg(last + 1);
}

// ---------------------------------------------------------------------------------------------
// Order codes in words.

enum class RankRule { Down, Up, Either, Equal, Any, Never };
// Impossible arises only inside Describe, for a suit test that a one-suit deck cannot meet.
// Describe then sets the rank rule to Never, so the sentence writers need no wording for it.
enum class SuitRule { Same, OtherColour, SameColour, OtherSuit, Any, Impossible };

// One building rule split into its two tests. The defaults describe a rule that allows no card.
struct Relation {
    RankRule rank = RankRule::Never;
    SuitRule suit = SuitRule::Any;
};

// How many different suits the deck has: two-suit decks and the half deck hold one suit of each
// colour, so "same colour" means "same suit" there; a one-suit deck makes every suit test trivial.
int SuitsInDeck(const cGames& g) {
    // Suit types 0 and 1 fix the number of suits whatever the card total. For other types the
    // total decides: 26 cards give 2 suits and 52 give 4, while 104 would give 8 and is held to 4,
    // the rest being further copies.
    switch (g.SuitType()) {
    case 0:
        return 1;
    case 1:
        return 2;
    default:
        return std::clamp(g.TotalCards() / kRanks, 1, 4);
    }
}

// Translates an order code in two steps: the switch gives the rule as it holds for a full set of
// suits, then the rule is reduced to what it means with the given number of suits. The tableau,
// group and foundation texts all come through here, so a new code needs its case here to be worded
// at all.
Relation Describe(int32_t code, int suits) {
    Relation r;
    switch (code) {
    case 1:
        r = {RankRule::Down, SuitRule::Same};
        break;
    case 2:
        r = {RankRule::Up, SuitRule::Same};
        break;
    case 3:
        r = {RankRule::Either, SuitRule::Same};
        break;
    case 4:
        r = {RankRule::Down, SuitRule::OtherColour};
        break;
    case 5:
        r = {RankRule::Up, SuitRule::OtherColour};
        break;
    case 6:
        r = {RankRule::Either, SuitRule::OtherColour};
        break;
    case 7:
        r = {RankRule::Down, SuitRule::Any};
        break;
    case 8:
        r = {RankRule::Up, SuitRule::Any};
        break;
    case 9:
        r = {RankRule::Any, SuitRule::Any};
        break;
    case 10:
        r = {RankRule::Equal, SuitRule::Any};
        break;
    case 12:
        r = {RankRule::Either, SuitRule::Any};
        break;
    case 15:
        r = {RankRule::Down, SuitRule::OtherSuit};
        break;
    case 16:
        r = {RankRule::Down, SuitRule::SameColour};
        break;
    case 17:
        r = {RankRule::Up, SuitRule::SameColour};
        break;
    case 18:
        r = {RankRule::Either, SuitRule::SameColour};
        break;
    case 19:
        r = {RankRule::Up, SuitRule::OtherSuit};
        break;
    default:
        // Codes without a case, such as 0 or 11, allow no card. The early return skips the suit
        // adjustment, which has nothing to change here.
        return {RankRule::Never, SuitRule::Any};
    }
    // With one suit, any two cards share suit and colour. A demand for the same suit or colour is
    // always met and need not be told, while a demand for a different one can never be met. Code 1
    // thus becomes "down, any suit", and code 4 becomes Impossible.
    if (suits == 1) {
        if (r.suit == SuitRule::Same || r.suit == SuitRule::SameColour) {
            r.suit = SuitRule::Any;
        } else if (r.suit != SuitRule::Any) {
            r.suit = SuitRule::Impossible;
        }
    } else if (suits == 2) {
        // With one suit of each colour, the same colour implies the same suit and a different suit
        // implies the other colour. Code 16 is therefore worded like code 1, and code 15 like code
        // 4.
        if (r.suit == SuitRule::SameColour) {
            r.suit = SuitRule::Same;
        } else if (r.suit == SuitRule::OtherSuit) {
            r.suit = SuitRule::OtherColour;
        }
    }
    // A suit test that cannot be met rules out every placement, whatever the ranks. Callers can
    // therefore look at the rank rule alone to see whether anything may be placed.
    if (r.suit == SuitRule::Impossible) {
        r.rank = RankRule::Never;
    }
    return r;
}

// The suit half of "... of the same suit", said of the card a card is placed on.
QString SuitClause(SuitRule suit) {
    switch (suit) {
    case SuitRule::Same:
        return QStringLiteral(" and of the same suit");
    case SuitRule::OtherColour:
        return QStringLiteral(" and of the other colour");
    case SuitRule::SameColour:
        return QStringLiteral(" and of the same colour");
    case SuitRule::OtherSuit:
        return QStringLiteral(" and of a different suit");
    default:
        // Serves SuitRule::Any. Impossible does not get this far, because BuildSentence returns
        // early on the Never rank that goes with it.
        return QStringLiteral(", whatever its suit");
    }
}

// "one rank higher", said of the card beneath.
QString BeneathRank(RankRule rank) {
    // The direction is turned round, since the text describes the card beneath: building down puts
    // a card on one that is a rank higher.
    switch (rank) {
    case RankRule::Down:
        return QStringLiteral("one rank higher");
    case RankRule::Up:
        return QStringLiteral("one rank lower");
    case RankRule::Either:
        return QStringLiteral("one rank higher or lower");
    default:
        return QStringLiteral("of the same rank");
    }
}

// Gives the extra sentence for areas where King and Ace are neighbours. The text begins with a
// space so that it can follow a full stop directly. Rank rules without a direction give an empty
// string, and TableauSection uses that to find out whether a note has been written.
QString WrapNote(RankRule rank, bool wrap) {
    if (!wrap) {
        return {};
    }
    switch (rank) {
    case RankRule::Down:
        return QStringLiteral(" Ranks go round the corner: a King may also go on an Ace.");
    case RankRule::Up:
        return QStringLiteral(" Ranks go round the corner: an Ace may also go on a King.");
    case RankRule::Either:
        return QStringLiteral(" Ranks go round the corner: Kings and Aces count as neighbours.");
    default:
        return {};
    }
}

// The building rule for a card placed on another card of an area ("tableau card").
QString BuildSentence(const Relation& r, bool wrap, const QString& noun) {
    // These three rules need no direction, suit or corner note, so they are complete sentences of
    // their own. What remains after the switch is Down, Up or Either.
    switch (r.rank) {
    case RankRule::Never:
        return QStringLiteral("No card may be placed on a %1.").arg(noun);
    case RankRule::Any:
        return QStringLiteral("Any card may be placed on any %1.").arg(noun);
    case RankRule::Equal:
        return QStringLiteral("A card may be placed on a %1 of the same rank.").arg(noun);
    default:
        break;
    }
    // Either gets no example, since one pair of cards would show only one of its two directions.
    QString example;
    if (r.rank == RankRule::Down) {
        example = QStringLiteral(" (a Seven on an Eight)");
    } else if (r.rank == RankRule::Up) {
        example = QStringLiteral(" (an Eight on a Seven)");
    }
    // The strings are passed in a single arg call, which fills the places in one pass and does not
    // search the inserted text for further place markers. For code 4 without wrap the result is "A
    // card may be placed on a tableau card that is one rank higher and of the other colour (a
    // Seven on an Eight)."
    return QStringLiteral("A card may be placed on a %1 that is %2%3%4.%5")
        .arg(noun, BeneathRank(r.rank), SuitClause(r.suit), example, WrapNote(r.rank, wrap));
}

// The condition on a group moved together, said of every card in it.
QString GroupCondition(const Relation& r) {
    // Here the moving card is described, not the one beneath it, so the directions are the reverse
    // of those in BeneathRank: Down reads "one rank lower".
    QString rank;
    switch (r.rank) {
    case RankRule::Down:
        rank = QStringLiteral("one rank lower than the card beneath it");
        break;
    case RankRule::Up:
        rank = QStringLiteral("one rank higher than the card beneath it");
        break;
    case RankRule::Either:
        rank = QStringLiteral("one rank higher or lower than the card beneath it");
        break;
    default:
        // This wording is for Equal. TableauSection handles Never and Any itself before asking for
        // a group condition.
        rank = QStringLiteral("of the same rank as the card beneath it");
        break;
    }
    switch (r.suit) {
    case SuitRule::Same:
        return rank + QStringLiteral(" and of the same suit");
    case SuitRule::OtherColour:
        return rank + QStringLiteral(" and of the other colour");
    case SuitRule::SameColour:
        return rank + QStringLiteral(" and of the same colour");
    case SuitRule::OtherSuit:
        return rank + QStringLiteral(" and of a different suit");
    default:
        // A rule without a suit test adds nothing, so the condition is the rank alone.
        return rank;
    }
}

// Words the suit rule for a whole run rather than for one card on another. A different suit is
// demanded only between neighbours, so a suit may come back further along the run, and the text
// says just that.
QString SuitsOfRun(SuitRule suit) {
    switch (suit) {
    case SuitRule::Same:
        return QStringLiteral("all of one suit");
    case SuitRule::OtherColour:
        return QStringLiteral("alternating in colour");
    case SuitRule::SameColour:
        return QStringLiteral("all of one colour");
    case SuitRule::OtherSuit:
        return QStringLiteral("no card of the same suit as its neighbour");
    default:
        return QStringLiteral("in any suits");
    }
}

// The rank foundations start with: 0 Ace, 12 King, -1 chosen by the deal.
int BaseRank(const cGames& g) {
    // The result is used as a rank index, except for -1. Callers must test for a negative value
    // before passing it to RankName, which would otherwise turn -1 into a King.
    switch (g.GoalType()) {
    case 12:
        return 12;
    case 16:
        return -1;
    default:
        return 0;
    }
}

// A rank chosen by the deal is spoken of in general terms, so the page reads the same for each
// deal of the game.
QString BaseName(int base) {
    return base < 0 ? QStringLiteral("the base rank") : WithArticle(RankName(base));
}

// ---------------------------------------------------------------------------------------------
// The page's sections.

class Page {
public:
    // Text is inserted as HTML without escaping, because the sentences contain entities such as
    // dashes. Names taken from the catalogue must be escaped by the caller.
    void Heading(const QString& text) { m_html += QStringLiteral("<h3>%1</h3>\n").arg(text); }
    void Para(const QString& text) { m_html += QStringLiteral("<p>%1</p>\n").arg(text); }
    void Raw(const QString& html) { m_html += html; }
    const QString& Html() const { return m_html; }

private:
    QString m_html;
};

// Derives the number of copies from the total: 104 cards in four suits give 104 / 13 / 4 = 2 of
// each rank in each suit, and 104 cards in one suit give 8 of each rank. At least one copy is
// reported even when the division gives zero.
QString DeckSentence(const cGames& g) {
    const int total = g.TotalCards();
    const int suits = SuitsInDeck(g);
    const int copies = std::max(1, total / kRanks / suits);
    QString suitText;
    if (suits == 1) {
        suitText = QStringLiteral(", all of one suit");
    } else if (suits == 2) {
        suitText = QStringLiteral(" in two suits, one of each colour");
    } else {
        suitText = QStringLiteral(" in %1 suits").arg(NumberWord(suits));
    }
    QString copiesText;
    if (copies == 1) {
        copiesText = suits == 1 ? QStringLiteral("one card of each rank")
                                : QStringLiteral("one card of each rank in each suit");
    } else {
        copiesText = suits == 1
                         ? QStringLiteral("%1 cards of each rank").arg(NumberWord(copies))
                         : QStringLiteral("%1 cards of each rank in each suit").arg(NumberWord(copies));
    }
    return QStringLiteral("The game is played with %1 cards%2: %3.").arg(total).arg(suitText, copiesText);
}

// Describes the dealt piles by joining neighbouring piles that are alike. Two piles of six cards
// followed by two of five read "six cards on each of piles 1–2 and five cards on each of piles
// 3–4". The list must hold at least one pile, since the last group is read without a test;
// DealSection calls this only when tableau cards are dealt.
QString PilesText(const std::vector<DealPlan::Pile>& piles) {
    // These two common patterns are told once in a closing sentence, which saves a face-down count
    // for each group. A pile of a single face-up card fits both patterns, so the order of the
    // tests at the end matters: if all piles are like that, "face up" wins.
    const bool allUp = std::all_of(piles.begin(), piles.end(), [](const auto& p) { return p.faceDown == 0; });
    const bool topsOnly = std::all_of(piles.begin(), piles.end(),
                                      [](const auto& p) { return p.cards > 0 && p.faceDown == p.cards - 1; });
    QStringList groups;
    // Each pass takes one stretch of equal piles and then jumps past its end, so the loop has no
    // step of its own. Equal piles that are not adjacent stay in separate groups, as a range could
    // not name them together.
    for (size_t first = 0; first < piles.size();) {
        size_t last = first;
        while (last + 1 < piles.size() && piles[last + 1] == piles[first]) {
            ++last;
        }
        const DealPlan::Pile& p = piles[first];
        QString text = QStringLiteral("%1 on %2")
                           .arg(Count(p.cards, "card", "cards"),
                                PileRange(static_cast<int>(first), static_cast<int>(last)));
        if (last > first) {
            text = QStringLiteral("%1 on each of %2")
                       .arg(Count(p.cards, "card", "cards"),
                            PileRange(static_cast<int>(first), static_cast<int>(last)));
        }
        // Mixed deals need the count for each group, because neither closing sentence would be
        // true of them.
        if (!allUp && !topsOnly && p.faceDown > 0) {
            text += QStringLiteral(" (%1 of them face down)").arg(NumberWord(p.faceDown));
        }
        groups << text;
        first = last + 1;
    }
    QString sentence;
    if (groups.size() == 1) {
        sentence = groups.first();
    } else {
        // Commas join the groups up to the last but one, and "and" comes before the last. A single
        // group is handled above, since it has nothing to be joined to.
        sentence = groups.mid(0, groups.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                   groups.last();
    }
    if (allUp) {
        return sentence + QStringLiteral(". All cards are dealt face up.");
    }
    if (topsOnly) {
        return sentence + QStringLiteral(". Only the top card of each pile is face up.");
    }
    return sentence + QLatin1Char('.');
}

// Collects the deal in one paragraph, in the order foundations, free cells, tableau, stock. The
// parts that do not apply are left out, except that a missing stock is stated outright.
void DealSection(Page& page, const cGames& g, const DealPlan& plan) {
    page.Heading(QStringLiteral("The deal"));
    QString text;
    if (plan.foundationCards > 0) {
        text += QStringLiteral("%1 start on the foundations. ")
                    .arg(Capitalised(plan.foundationCards == 1
                                         ? QStringLiteral("one Ace")
                                         : QStringLiteral("%1 Aces").arg(NumberWord(plan.foundationCards))));
    }
    if (plan.reserveCards > 0) {
        text +=
            QStringLiteral("%1 dealt into the free cells. ")
                .arg(Capitalised(plan.reserveCards == 1
                                     ? QStringLiteral("one card is")
                                     : QStringLiteral("%1 cards are").arg(NumberWord(plan.reserveCards))));
    }
    const int piles = g.Piles(Area::Home);
    // Random piles are tested first, because their heights are not fixed by the definition and a
    // list of piles would be misleading. The pile count then comes from the definition instead of
    // from the plan.
    if (plan.randomPiles) {
        text +=
            QStringLiteral("%1 cards are dealt face up, one at a time, each onto one of the %2 tableau piles "
                           "chosen at random (the game number decides), so the piles differ in height.")
                .arg(plan.tableauCards)
                .arg(NumberWord(piles));
    } else if (plan.tableauCards > 0) {
        text += QStringLiteral("%1 cards are dealt to the %2 tableau piles: %3")
                    .arg(plan.tableauCards)
                    .arg(NumberWord(static_cast<int>(plan.piles.size())), PilesText(plan.piles));
    }
    if (plan.stockCards == 1) {
        text += QStringLiteral(" The one card left over forms the stock.");
    } else if (plan.stockCards > 0) {
        text += QStringLiteral(" The remaining %1 cards form the stock.").arg(plan.stockCards);
    } else {
        text += QStringLiteral(" No cards are left over: there is no stock.");
    }
    // The stock sentences begin with a space to follow the tableau text. Trimming removes it when
    // nothing comes before them, and also removes a trailing space.
    page.Para(text.trimmed());
}

// Writes three paragraphs: how to build, what may be moved together, and how empty piles are
// filled. The building rule is read from the first tableau pile and told for the whole tableau.
void TableauSection(Page& page, const cGames& g, const DealPlan& plan) {
    const int suits = SuitsInDeck(g);
    const bool wrap = g.AK(Area::Home) != 0;
    const Relation build = Describe(g.Order(Area::Home, 0), suits);
    page.Heading(QStringLiteral("Tableau"));
    page.Para(QStringLiteral("There are %1 tableau piles. %2")
                  .arg(NumberWord(g.Piles(Area::Home)),
                       BuildSentence(build, wrap, QStringLiteral("tableau card"))));

    QString moving;
    if (!g.MultiMove()) {
        moving = QStringLiteral("Cards are moved one at a time.");
    } else {
        // The rule for moving a group has its own code and can be stricter than the building rule.
        // With building by code 7, any suit, and groups by code 1, a Seven may go on any Eight,
        // but the two move together only when their suits match.
        const int32_t groupCode = g.MultiOrder();
        const Relation group = Describe(groupCode, suits);
        if (group.rank == RankRule::Never) {
            moving = QStringLiteral("Cards are moved one at a time: a top card only.");
        } else if (group.rank == RankRule::Any) {
            moving = QStringLiteral("Any face-up card may be moved together with all the cards lying on it, "
                                    "whatever their order.");
        } else {
            // A wrap already told with the building rule is not repeated; the group test uses the same one.
            const QString groupWrap =
                WrapNote(build.rank, wrap).isEmpty() ? WrapNote(group.rank, wrap) : QString();
            moving =
                QStringLiteral("A card may be moved together with the cards lying on it when each of them is "
                               "%1.%2")
                    .arg(GroupCondition(group), groupWrap);
            // The codes decide which closing sentence follows: with equal codes, whatever was
            // built can also be moved, otherwise the player is told to take other groups apart.
            if (groupCode == g.Order(Area::Home, 0)) {
                moving += QStringLiteral(" So any group built by the rule above moves as a unit.");
            } else {
                moving += QStringLiteral(" Other groups must be taken apart one card at a time.");
            }
        }
        // With two empty free cells and one empty pile, the limit told here is (2 + 1) × (1 + 1) =
        // 6 cards.
        if (g.MovesLimitedByFreeSpace()) {
            moving += QStringLiteral(
                " A group can hold at most (empty free cells + 1) &times; (empty tableau piles + "
                "1) cards.");
        }
    }
    page.Para(moving);

    QString empty;
    // This rule depends on the foundations' base, not on a fixed rank, so it is tested before the
    // empty-pile number. A negative number allows any card; otherwise it is a rank index, with 12
    // giving "a King".
    if (g.IsPenguinTag()) {
        empty = QStringLiteral(
            "An empty tableau pile may be filled only with a card one rank below the foundations' "
            "base rank, or a group starting with one.");
    } else if (g.EmptyNum() < 0) {
        empty = QStringLiteral("An empty tableau pile may be filled with any card or group of cards.");
    } else {
        empty =
            QStringLiteral("An empty tableau pile may be filled only with %1, or a group starting with one.")
                .arg(WithArticle(RankName(g.EmptyNum())));
    }
    // The sentence about turning cards is written only if the plan puts a face-down card somewhere
    // in the tableau.
    const bool faceDown =
        std::any_of(plan.piles.begin(), plan.piles.end(), [](const auto& p) { return p.faceDown > 0; });
    if (faceDown) {
        empty += QStringLiteral(" When a card is moved off a face-down card, that card is turned face up.");
    }
    page.Para(empty);
}

// Where a single card that is free to move may go.
QString SingleCardTargets(const cGames& g, bool fromCell = false) {
    // The tableau is always the first target, so the list is never empty. A reserve value of -1 is
    // the sign that cells accept cards, and a card already in a cell is not offered another one.
    // Games with the Spider tag leave out the foundations, where cards are not played by hand. The
    // full list reads "onto the tableau, into an empty free cell or onto a foundation".
    QStringList targets{QStringLiteral("onto the tableau")};
    if (!fromCell && g.Piles(Area::Res) > 0 && g.ResNum() == -1) {
        targets << QStringLiteral("into an empty free cell");
    }
    if (!g.IsSpiderTag()) {
        targets << QStringLiteral("onto a foundation");
    }
    if (targets.size() == 1) {
        return targets.first();
    }
    return targets.mid(0, targets.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           targets.last();
}

// Adds nothing, not even a heading, for a game without cells.
void ReserveSection(Page& page, const cGames& g) {
    const int cells = g.Piles(Area::Res);
    if (cells <= 0) {
        return;
    }
    page.Heading(QStringLiteral("Free cells"));
    QString text = QStringLiteral("There %1 %2. ")
                       .arg(cells == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                            Count(cells, "free cell", "free cells"));
    // Cells that do not accept cards can still hold some from the deal, so the sentence on playing
    // from a cell follows in both cases.
    if (g.ResNum() == -1) {
        text += QStringLiteral("Each holds one card: any single card that is free to move may be put into an "
                               "empty cell. ");
    } else {
        text += QStringLiteral("No card may be put into them. ");
    }
    text += QStringLiteral("A card in a free cell may be played %1.").arg(SingleCardTargets(g, true));
    page.Para(text);
}

// Tells one of three kinds of stock, tested in this order: a face-up stock played directly, a
// stock dealt in rows onto the tableau, and a stock turned onto the waste. A game whose deal
// leaves no cards over gets no section.
void StockSection(Page& page, const cGames& g, const DealPlan& plan) {
    if (plan.stockCards <= 0) {
        return;
    }
    const bool waste = g.Piles(Area::Waste) > 0;
    page.Heading(waste ? QStringLiteral("Stock and waste") : QStringLiteral("Stock"));
    QString text;
    if (g.StockType() == 1) {
        text =
            QStringLiteral("The stock lies face up. Its top card may be played %1; the cards below it come "
                           "free one by one.")
                .arg(SingleCardTargets(g));
    } else if (g.StockMove() == 2) {
        // At least one pile is assumed, so the divisions below cannot divide by zero. The template
        // argument is spelled out because Piles returns int16_t while the literal is an int.
        const int piles = std::max<int>(1, g.Piles(Area::Home));
        // With 50 stock cards and 10 piles, full is 5 and rest is 0, giving "five deals of 10
        // cards". With 24 cards and 7 piles, full is 3 and rest is 3, so a last deal of three
        // cards is added. With fewer cards than piles, full is 0 and only one short deal is told.
        const int full = plan.stockCards / piles;
        const int rest = plan.stockCards % piles;
        text = QStringLiteral("Click the stock to deal one card face up onto every tableau pile, empty piles "
                              "included. ");
        if (full == 0) {
            text += QStringLiteral("There is a single deal, of %1 cards, to the first piles only.").arg(rest);
        } else if (rest == 0) {
            text += QStringLiteral("The stock gives %1 of %2 cards.")
                        .arg(Count(full, "deal", "deals"))
                        .arg(piles);
        } else {
            text += QStringLiteral(
                        "The stock gives %1 of %2 cards and a last deal of %3, to the first piles only.")
                        .arg(Count(full, "deal", "deals"))
                        .arg(piles)
                        .arg(Count(rest, "card", "cards"));
        }
    } else {
        text =
            QStringLiteral("Click the stock to turn its top card face up onto the waste. The top card of the "
                           "waste may be played %1. ")
                .arg(SingleCardTargets(g));
        // The redeal count matters only when the stock number is 2; other values mean that the
        // waste stays where it is. A negative count stands for no limit, zero for no redeal.
        if (g.StockNum() == 2) {
            if (g.Redeals() < 0) {
                text += QStringLiteral(
                    "When the stock is empty, click its place to turn the waste over into a new "
                    "stock; there is no limit to the number of redeals.");
            } else if (g.Redeals() == 0) {
                text += QStringLiteral("The waste is never dealt again.");
            } else {
                text += QStringLiteral(
                            "When the stock is empty, click its place to turn the waste over into a new "
                            "stock; this may be done %1.")
                            .arg(g.Redeals() == 1 ? QStringLiteral("once")
                                                  : QStringLiteral("%1 times").arg(NumberWord(g.Redeals())));
            }
        } else {
            text +=
                QStringLiteral("The waste is never dealt again: once the stock is empty, it stays empty.");
        }
    }
    page.Para(text);
}

// Describes a complete run as it lies in the tableau, with the base card on top, going by the
// order of the first foundation. Foundations that build up from the base therefore match a run
// that goes down to it: base 0 gives "from a King down to an Ace". An empty result means that the
// order allows no run, and FoundationSection tests for it.
QString RunDescription(const cGames& g) {
    const Relation run = Describe(g.Order(Area::Goal, 0), SuitsInDeck(g));
    const int base = BaseRank(g);
    const QString suits = SuitsOfRun(run.suit);
    switch (run.rank) {
    case RankRule::Up:
        if (base < 0) {
            return QStringLiteral(
                       "thirteen cards running down from the rank just below the base rank to the base "
                       "rank itself, %1")
                .arg(suits);
        }
        // The sum may pass 12, and RankName wraps it. Base 0 gives 12, a King, at the far end of
        // the run.
        return QStringLiteral("thirteen cards from %1 down to %2, %3")
            .arg(WithArticle(RankName(base + 12)), WithArticle(RankName(base)), suits);
    case RankRule::Down:
        if (base < 0) {
            return QStringLiteral(
                       "thirteen cards running up from the rank just above the base rank to the base rank "
                       "itself, %1")
                .arg(suits);
        }
        // For a downward order with a King as base, base + 1 is 13, which wraps to 0, so the text
        // is "from an Ace up to a King".
        return QStringLiteral("thirteen cards from %1 up to %2, %3")
            .arg(WithArticle(RankName(base + 1)), WithArticle(RankName(base)), suits);
    case RankRule::Either:
        return QStringLiteral("thirteen cards in sequence, up or down, %1, ending with %2 on top")
            .arg(suits, BaseName(base));
    case RankRule::Equal:
        return QStringLiteral("thirteen cards of one rank ending with %1 on top").arg(BaseName(base));
    case RankRule::Any:
        return QStringLiteral("any thirteen cards with %1 on top").arg(BaseName(base));
    default:
        return {};
    }
}

// Spider games are told in terms of whole runs and leave early, so the sentences on playing single
// cards and on Autoplay appear only for the other games.
void FoundationSection(Page& page, const cGames& g) {
    const int places = g.Piles(Area::Goal);
    const int total = g.TotalCards();
    page.Heading(QStringLiteral("Foundations"));
    QString text;
    if (g.IsSpiderTag()) {
        const int runs = total / kRanks;
        const QString run = RunDescription(g);
        if (run.isEmpty()) {
            text = QStringLiteral("No run of this game's building order can be completed.");
        } else {
            text =
                QStringLiteral("A complete run &mdash; %1, lying on top of a tableau pile &mdash; leaves the "
                               "tableau by itself and goes to the foundations. Cards are never played to the "
                               "foundations by hand. ")
                    .arg(run);
        }
        if (g.AK(Area::Home) != 0 && BaseRank(g) < 0) {
            text += QStringLiteral("A run may go round the corner between Ace and King. ");
        }
        // Compares the places with the number of runs: 104 cards make 8 runs, which may share one
        // place, share several, or have a place each. The single place is tested first to get its
        // own wording.
        if (places == 1) {
            text +=
                QStringLiteral("All %1 runs are stacked on the one foundation place.").arg(NumberWord(runs));
        } else if (places < runs) {
            text += QStringLiteral("The %1 runs are stacked on %2 foundation places.")
                        .arg(NumberWord(runs), NumberWord(places));
        } else {
            text +=
                QStringLiteral("There are %1 foundation places, one for each run.").arg(NumberWord(places));
        }
        if (BaseRank(g) < 0) {
            text += QStringLiteral(
                " The base rank is chosen at the deal (the game number decides) and shown on the "
                "foundation places.");
        }
        page.Para(text);
        page.Para(QStringLiteral("The top card of a foundation may be taken back onto the tableau."));
        return;
    }

    const int base = BaseRank(g);
    text = QStringLiteral("There %1 %2. ")
               .arg(places == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                    Count(places, "foundation", "foundations"));
    text += QStringLiteral("An empty foundation is started with %1; ").arg(BaseName(base));
    QStringList builds;
    // Foundations may follow different orders, so neighbours with the same code are told together.
    // If the first four of eight build up and the last four down, two rules come out, for
    // foundations 1–4 and 5–8.
    for (int first = 0; first < places;) {
        int last = first;
        while (last + 1 < places && g.Order(Area::Goal, last + 1) == g.Order(Area::Goal, first)) {
            ++last;
        }
        const Relation r = Describe(g.Order(Area::Goal, first), SuitsInDeck(g));
        QString rule = BuildSentence(r, g.AK(Area::Goal) != 0, QStringLiteral("foundation card"));
        // The range is named only when the group is not the whole set; with one common rule it
        // would say nothing.
        if (first != 0 || last != places - 1) {
            rule = QStringLiteral("on foundations %1&ndash;%2: ").arg(first + 1).arg(last + 1) + rule;
        }
        builds << rule;
        first = last + 1;
    }
    text +=
        QStringLiteral("after that, one card at a time is played on top. ") + builds.join(QLatin1Char(' '));
    text += QStringLiteral(" A foundation is complete with thirteen cards.");
    if (base < 0) {
        text +=
            QStringLiteral(" The base rank is chosen at the deal (the game number decides) and shown on the "
                           "foundations.");
    }
    page.Para(text);
    page.Para(QStringLiteral("The top card of a foundation may be taken back onto the tableau."));
    if (g.DisAutoPlay() == -1) {
        page.Para(QStringLiteral("Cards are never played to the foundations automatically in this game."));
    } else {
        page.Para(
            QStringLiteral("While Autoplay is on (Game menu, F7), every card that fits on a foundation is "
                           "played there automatically."));
    }
}

QString KindText(const cData& data, const QString& name) {
    return data.IsOriginal(name) ? QStringLiteral("Original") : QStringLiteral("Standard");
}

// The name is escaped here because the link goes into the page as raw HTML. The address comes from
// RulesLink, so GameIdFromLink can read it back.
QString Link(int id, const QString& name) {
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(RulesLink(id), name.toHtmlEscaped());
}

QString LinkList(const QList<int>& ids, const cData& data) {
    QString html = QStringLiteral("<ul>\n");
    for (int id : ids) {
        html += QStringLiteral("<li>%1</li>\n").arg(Link(id, data.GetGName(id)));
    }
    return html + QStringLiteral("</ul>\n");
}

} // namespace

// The definition must be fully loaded, including the game name, since kind and deck are looked up
// in the catalogue by that name. The plan is made once and shared by the deal, tableau and stock
// sections, so their card counts agree.
QString RulesPage(const cGames& games, const cData& data) {
    const QString& name = games.GameName();
    const DealPlan plan = PlanDeal(games);
    Page page;
    page.Raw(QStringLiteral("<h2>%1</h2>\n").arg(name.toHtmlEscaped()));
    page.Raw(QStringLiteral("<p><i>%1 game &middot; Deck: %2</i></p>\n")
                 .arg(KindText(data, name), data.GetDeck(name).toHtmlEscaped()));

    QString object;
    if (games.IsSpiderTag()) {
        object = QStringLiteral(
                     "Build complete runs in the tableau; each complete run goes to the foundations. The "
                     "game is won when all %1 cards lie on the foundations, as %2 runs.")
                     .arg(games.TotalCards())
                     .arg(NumberWord(games.TotalCards() / kRanks));
    } else {
        object =
            QStringLiteral("Build every card onto the foundations. The game is won when all %1 cards lie on "
                           "the foundations.")
                .arg(games.TotalCards());
    }
    page.Heading(QStringLiteral("Object"));
    page.Para(object);
    page.Heading(QStringLiteral("Cards"));
    page.Para(DeckSentence(games));
    DealSection(page, games, plan);
    TableauSection(page, games, plan);
    ReserveSection(page, games);
    StockSection(page, games, plan);
    FoundationSection(page, games);
    // Id 0 is not a game, so RulesLink turns it into the address of the contents page.
    page.Raw(QStringLiteral("<p><a href=\"%1\">All games</a></p>\n").arg(RulesLink(0)));
    return page.Html();
}

// Sorts the games in one pass and then writes the lists. A named game appears twice: once under
// Standard or Original and once under its deck.
QString ContentsPage(const cData& data) {
    QList<int> standard;
    QList<int> original;
    std::array<QList<int>, 3> byDeck;
    // The names serve both as headings and as keys, and byDeck is indexed in parallel. They must
    // match the catalogue's deck text exactly, or the games concerned end up under "Other".
    const std::array<QString, 3> deckNames{QStringLiteral("Half (26 Cards)"),
                                           QStringLiteral("One (52 Cards)"),
                                           QStringLiteral("Two (104 Cards)")};
    QList<int> otherDeck;
    // Ids count from one, and the total itself is a valid id. Ids without a name are skipped, so
    // they leave no blank link.
    for (int id = 1; id <= data.TotalGames(); ++id) {
        const QString name = data.GetGName(id);
        if (name.isEmpty()) {
            continue;
        }
        (data.IsOriginal(name) ? original : standard) << id;
        const auto deck = std::find(deckNames.begin(), deckNames.end(), data.GetDeck(name));
        if (deck == deckNames.end()) {
            otherDeck << id;
        } else {
            // The distance from the start of the names is the index of the matching list; the test
            // above has ruled out the end iterator.
            byDeck[static_cast<size_t>(deck - deckNames.begin())] << id;
        }
    }

    QString html = QStringLiteral("<h2>%1 Help</h2>\n").arg(data.ProdName().toHtmlEscaped());
    html += QStringLiteral(
        "<p>Choose a game to read its rules. While a game is being played, Rules (F1) shows the rules of "
        "that game.</p>\n"
        "<h3>Playing</h3>\n"
        "<p>Drag a card, or a group of cards, to where it may go; a card dropped where it may not go returns "
        "to "
        "its place. Click the stock to take cards from it. Undo and Redo take back and repeat moves; the "
        "Replay "
        "menu plays a game forward and back. Every game number deals the same cards every time.</p>\n"
        "<p>Hint (H) shows a next move: the cards to move are outlined in gold, the place they go in "
        "green. The hints follow a winning line when one is found, else the most promising move. With "
        "Winnable deals only (Tools, Options), a random game number skips deals that cannot be won in a "
        "moment's search.</p>\n");
    html += QStringLiteral("<h3>Standard Games</h3>\n") + LinkList(standard, data);
    html += QStringLiteral("<h3>Original Games</h3>\n") + LinkList(original, data);
    html += QStringLiteral("<h3>Games by Deck</h3>\n");
    for (size_t i = 0; i < deckNames.size(); ++i) {
        if (!byDeck[i].isEmpty()) {
            html += QStringLiteral("<h4>%1</h4>\n").arg(deckNames[i]) + LinkList(byDeck[i], data);
        }
    }
    if (!otherDeck.isEmpty()) {
        html += QStringLiteral("<h4>Other</h4>\n") + LinkList(otherDeck, data);
    }
    return html;
}

// Zero and negative ids give the contents address, so a caller needs no special case for it.
QString RulesLink(int gameId) {
    return gameId > 0 ? QStringLiteral("game:%1").arg(gameId) : QStringLiteral("game:contents");
}

// Reverses RulesLink: "game:12" gives 12. Zero is returned for the contents address, for text that
// is not a positive number and for links of another kind, so the result alone does not tell these
// apart.
int GameIdFromLink(const QString& link) {
    if (!link.startsWith(QLatin1String("game:"))) {
        return 0;
    }
    bool ok = false;
    // Skips the five characters of the prefix. The ok flag is needed because "contents" does not
    // convert to a number.
    const int id = link.mid(5).toInt(&ok);
    return ok && id > 0 ? id : 0;
}
