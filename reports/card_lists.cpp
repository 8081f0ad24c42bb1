#include "reports/card_lists.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

namespace cardlists {

namespace {
journal::ListQuery dated(const QString& table,
                         std::vector<std::pair<QString, QString>> filters,
                         const QString& seller = QString()) {
  journal::ListQuery q;
  q.table = table;
  q.dateColumn = QStringLiteral("blrq");
  q.filters = std::move(filters);
  q.seller = seller;
  return q;
}
}  // namespace

journal::ListQuery CardIssues(const QString& kh, const QString& xm, const QString& hyjb,
                              const QString& jbr, const QString& czy) {
  return dated(QStringLiteral("tbbkjl"),
               {{QStringLiteral("kh"), kh},
                {QStringLiteral("xm"), xm},
                {QStringLiteral("hyjb"), hyjb},
                {QStringLiteral("czy"), czy}},
               jbr);
}

journal::ListQuery Recharges(const QString& kh, const QString& xm, const QString& hyjb,
                             const QString& jbr, const QString& czy) {
  journal::ListQuery q = CardIssues(kh, xm, hyjb, jbr, czy);
  q.table = QStringLiteral("tbczmx");
  return q;
}

journal::ListQuery PointsMovements(const QString& kh, const QString& xm, const QString& bz) {
  return dated(QStringLiteral("tbjfmx"),
               {{QStringLiteral("kh"), kh}, {QStringLiteral("xm"), xm}, {QStringLiteral("bz"), bz}});
}

journal::ListQuery CardReturns(const QString& xm, const QString& sj, const QString& czy) {
  return dated(QStringLiteral("tbtkmx"),
               {{QStringLiteral("xm"), xm}, {QStringLiteral("sj"), sj}, {QStringLiteral("czy"), czy}});
}

journal::ListQuery Replacements(const QString& xkh, const QString& xm, const QString& czy,
                                const QString& fkfs) {
  return dated(QStringLiteral("tbbkmx"), {{QStringLiteral("xkh"), xkh},
                                          {QStringLiteral("xm"), xm},
                                          {QStringLiteral("czy"), czy},
                                          {QStringLiteral("fkfs"), fkfs}});
}

journal::ListQuery LossReports(const QString& kh, const QString& xm, const QString& czy,
                               const QString& jbr) {
  return dated(QStringLiteral("tbgjmx"), {{QStringLiteral("kh"), kh},
                                          {QStringLiteral("xm"), xm},
                                          {QStringLiteral("czy"), czy},
                                          {QStringLiteral("jbr"), jbr}});
}

journal::ListQuery Payoffs(const QString& kh, const QString& xm, const QString& czy) {
  return dated(QStringLiteral("tbbjmx"),
               {{QStringLiteral("kh"), kh}, {QStringLiteral("xm"), xm}, {QStringLiteral("czy"), czy}});
}

void Show(plat::Grid* grid, const journal::ListQuery& q, const plat::DTPicker* from,
          const plat::DTPicker* to, const QStringList& fields) {
  journal::Fill(grid, journal::Query(q, from, to), fields);
}

void FillNames(plat::ComboBox* box, const QString& sql) {
  for (const db::Row& r : DbConnection().query(sql)) {
    const QString name = r.value(0).toString().trimmed();
    if (!name.isEmpty()) box->AddItem(name);
  }
  box->setCurrentIndex(-1);  // offered, not chosen: no filter
  box->setText(QString());
}

void FillLevels(plat::ComboBox* box) { FillNames(box, QStringLiteral("select jnmc from tblev")); }

void FillStaff(plat::ComboBox* box) { FillNames(box, QStringLiteral("select ygxm from tbyuangong")); }

void FillOperators(plat::ComboBox* box) {
  FillNames(box, QStringLiteral("select caozuoyuan from tbopera"));
}

void LayOut(plat::Form* form, const std::vector<FilterRow>& filters, plat::Grid* grid,
            std::initializer_list<QWidget*> buttons, QWidget* countLabel, QWidget* countBox) {
  auto* top = new QGridLayout;
  for (int r = 0; r < static_cast<int>(filters.size()); ++r)
    for (int p = 0; p < static_cast<int>(filters[r].size()); ++p)
      AddLabelled(top, r, p, filters[r][p].first, filters[r][p].second);
  auto* v = new QVBoxLayout(form);
  v->addLayout(top);
  v->addWidget(grid, 1);
  QHBoxLayout* foot = ButtonRow(buttons);
  if (countLabel && countBox) {
    foot->insertWidget(0, countLabel);
    foot->insertWidget(1, countBox);
  }
  v->addLayout(foot);
}

void ResizeTwips(QWidget* w, int widthTwips, int heightTwips) {
  constexpr int kTwipsPerPixel = 15;
  w->resize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
}

}  // namespace cardlists
