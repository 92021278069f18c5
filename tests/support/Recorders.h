#pragma once

#include "engine/EngineInterfaces.h"
#include "platform/Outside.h"

#include <QList>
#include <QStringList>

// Records what the commands asked of the sound player, the help viewer and the table view.
struct OutsideLog : SoundEvents, HelpViewer, EngineView {
    QStringList sounds;
    QStringList help;
    QList<int32_t> speeds; // of every card placed

    void PlayEvent(const QString& event) override { sounds << event; }
    void ShowTopic(const QString& helpFile, int contextId) override {
        help << QStringLiteral("topic %1 %2").arg(helpFile).arg(contextId);
    }
    void ShowDefaultTopic(const QString& helpFile) override {
        help << QStringLiteral("contents %1").arg(helpFile);
    }
    void CloseAll() override { help << QStringLiteral("close"); }
    void CardPlaced(const CardMotion& motion) override { speeds << motion.speed; }
};
