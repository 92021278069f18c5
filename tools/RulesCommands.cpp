/*
 * Prints the rule catalogue for scripts: "games" writes one tab-separated line per game, and
 * "definition" writes one game's full definition as JSON. Both work on catalogue and rule objects
 * they create themselves, without opening settings or score files. For a definition, the loaded
 * cGames passes through DefinitionJson, which calls CellJson for the cells, and the finished
 * object is written as a single line.
 */
#include "ToolCommands.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int Games(const QStringList& args, ToolIo& io) {
    if (!args.isEmpty()) {
        io.err << "silkrow-tool: \"games\" takes no arguments\n";
        return ToolExit::Usage;
    }
    cData data;
    data.RegisterCatalogue();
    // Ids start at 1 and TotalGames is itself a valid id, hence the <=. The other columns are
    // looked up by the name found for the id.
    for (int id = 1; id <= data.TotalGames(); ++id) {
        const QString name = data.GetGName(id);
        io.out << id << '\t' << name << '\t' << (data.IsOriginal(name) ? "original" : "standard") << '\t'
               << data.GetDeck(name) << '\n';
    }
    return ToolExit::Ok;
}

// The keys repeat the CellDef field names. QJsonObject keeps its keys sorted, so the order written
// here does not show in the output: AK comes out first, then Cards.
QJsonObject CellJson(const CellDef& d) {
    return QJsonObject{{QStringLiteral("Piles"), d.Piles},         {QStringLiteral("Cards"), d.Cards},
                       {QStringLiteral("Order"), d.Order},         {QStringLiteral("AK"), d.AK},
                       {QStringLiteral("StartX"), d.StartX},       {QStringLiteral("StartY"), d.StartY},
                       {QStringLiteral("PileWidth"), d.PileWidth}, {QStringLiteral("PosWidth"), d.PosWidth},
                       {QStringLiteral("Div"), d.Div},             {QStringLiteral("DivWidth"), d.DivWidth},
                       {QStringLiteral("PileOrder"), d.PileOrder}};
}

QJsonObject DefinitionJson(const cGames& g) {
    QJsonArray cells;
    // Cells are appended in index order, so a cell's place in the JSON array is the index that Def
    // takes. Skipping one would shift those after it.
    for (int cell = 0; cell < cGames::CellCount; ++cell) {
        cells.append(CellJson(g.Def(cell)));
    }
    return QJsonObject{{QStringLiteral("TotalCards"), g.TotalCards()},
                       {QStringLiteral("SuitType"), g.SuitType()},
                       {QStringLiteral("HomeType"), g.HomeType()},
                       {QStringLiteral("MultiOrder"), g.MultiOrder()},
                       {QStringLiteral("MultiMove"), g.MultiMoveValue()},
                       {QStringLiteral("EmptyNum"), g.EmptyNum()},
                       {QStringLiteral("CardsOpen"), g.CardsOpen()},
                       {QStringLiteral("GoalType"), g.GoalType()},
                       {QStringLiteral("StockMove"), g.StockMove()},
                       {QStringLiteral("StockNum"), g.StockNum()},
                       {QStringLiteral("StockType"), g.StockType()},
                       {QStringLiteral("ResNum"), g.ResNum()},
                       {QStringLiteral("BaseX"), g.BaseX()},
                       {QStringLiteral("BaseY"), g.BaseY()},
                       {QStringLiteral("Redeals"), g.Redeals()},
                       {QStringLiteral("Tag"), g.Tag()},
                       {QStringLiteral("DisAutoPlay"), g.DisAutoPlay()},
                       {QStringLiteral("GoalDiv"), g.GoalDiv()},
                       {QStringLiteral("GoalBase"), g.GoalBase()},
                       {QStringLiteral("CellDef"), cells}};
}

int Definition(const QStringList& args, ToolIo& io) {
    if (args.size() != 1) {
        io.err << "silkrow-tool: usage: definition NAME\n";
        return ToolExit::Usage;
    }
    // Filled in by LoadGameDefinition, so it may be read only after that call has returned true; a
    // false result is reported as an unknown name.
    cGames games;
    if (!LoadGameDefinition(games, args.first())) {
        io.err << "silkrow-tool: there is no game named \"" << args.first()
               << "\" (silkrow-tool games lists them)\n";
        return ToolExit::Usage;
    }
    // The compact form contains no line breaks, so the newline added here ends the only line of
    // output.
    io.out << QJsonDocument(DefinitionJson(games)).toJson(QJsonDocument::Compact) << '\n';
    return ToolExit::Ok;
}

constexpr ToolCommand kCommands[] = {
    {"games", "", Games},
    {"definition", "NAME", Definition},
};

} // namespace

// The span points into a table with static storage, so callers may keep it after the call returns.
std::span<const ToolCommand> RulesCommands() { return kCommands; }
