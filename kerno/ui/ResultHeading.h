#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
struct TReportResult;

// The heading above a report's result on screen: the result's title in bold and below it its criteria in
// words, side by side with a dot between them and wrapped at the width of the frame. Hidden while there is
// nothing to show (no result yet).
class TResultHeading : public QWidget {
    Q_OBJECT
  public:
    explicit TResultHeading(QWidget* parent = nullptr);

    void SetResult(const TReportResult& result);
    void SetHeading(const std::string& title, const std::vector<std::string>& criteria);
    void Clear();

    static inline const QString CriteriaSeparator = QStringLiteral("  \u00B7  ");

    // What is shown, as plain text (for tests and accessibility).
    QString TitleText() const;
    QString CriteriaText() const;

    // The heading keeps the height of its wrapped lines by itself; it does not hand its height-for-width to
    // the frame, whose page would otherwise be laid out by the preferred heights of the lists and charts
    // below it and scroll on a small screen.
    bool hasHeightForWidth() const override { return false; }
    // As high as the lines at the present width.
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The height of the lines at the present width.
    void FitHeight();

    QLabel* FTitle;
    QLabel* FCriteria;
};
