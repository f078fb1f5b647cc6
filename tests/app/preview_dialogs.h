// Scripted dialogs that offer the import preview and answer it with queued changes, and the layouts
// window with a scripted answer.
#pragma once

#include "layoutstore.h"
#include "scripted_dialogs.h"

#include "My/importpreview.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

using TPreviewAnswer = std::function<bool(sunvera::TImportPreview&, TPreviewQuery&)>;

class TPreviewDialogs : public TScriptedDialogs {
public:
    bool OffersPreview() const override { return true; }
    bool QueryPreview(sunvera::TImportPreview& preview, TPreviewQuery& query) override {
        Queries.push_back(query);
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected preview of " << preview.Path();
            return false;
        }
        const TPreviewAnswer answer = Answers.front();
        Answers.pop_front();
        return answer(preview, query);
    }
    bool QueryLayouts(std::vector<sunvera::TStoredLayout>& layouts) override {
        Shown = layouts;
        if (!LayoutsAnswer) {
            ADD_FAILURE() << "unexpected layouts window";
            return false;
        }
        return LayoutsAnswer(layouts);
    }
    std::deque<TPreviewAnswer> Answers;
    std::vector<TPreviewQuery> Queries;
    std::function<bool(std::vector<sunvera::TStoredLayout>&)> LayoutsAnswer;
    std::vector<sunvera::TStoredLayout> Shown;
};

// The item of menu (or of one of its submenus) with this text, or nullptr.
inline QAction* MenuItem(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() == text) {
            return a;
        }
        if (a->menu() != nullptr) {
            if (QAction* inner = MenuItem(a->menu(), text)) {
                return inner;
            }
        }
    }
    return nullptr;
}
