#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace cashier {

class Navigator;

/// What a route was closed with: a value, or nothing when it was dismissed,
/// removed or replaced without one.
using RouteResult = std::optional<QVariant>;

/// One entry of a navigator's stack: a page, or a modal dialog or sheet shown
/// over what is below it. Routes are made by `pageRoute`, `dialogRoute` and
/// `sheetRoute` and handed to the navigator, which owns them from then on.
class Route : public QObject {
  Q_OBJECT

 public:
  enum class Kind { page, dialog, sheet };

  ~Route() override;

  [[nodiscard]] Kind kind() const { return m_kind; }
  [[nodiscard]] bool isPage() const { return m_kind == Kind::page; }
  [[nodiscard]] const QString& name() const { return m_name; }
  /// The navigator the route is on; none before it was pushed and once it left.
  [[nodiscard]] Navigator* navigator() const { return m_navigator; }
  /// Whether it is the bottom route of its navigator.
  [[nodiscard]] bool isFirst() const;
  [[nodiscard]] bool isCurrent() const;
  [[nodiscard]] QWidget* content() const { return m_content; }

  /// The route whose screen holds `widget`, if any.
  static Route* of(const QWidget* widget);

  /// The property by which a navigator marks the widget of a route.
  static constexpr const char* kHostProperty = "cashierRoute";

 signals:
  /// Once, when the route has left its navigator.
  void completed(RouteResult result);

 protected:
  Route(Kind kind, QWidget* content, QString name);

  /// The widget that stands for the route in the navigator, made once when it
  /// is pushed and parented to `navigator`.
  virtual QWidget* buildHost(Navigator& navigator) = 0;
  /// Places the host in the navigator's area, of which `bottomInset` at the
  /// bottom is covered (by an on-screen keyboard, for one).
  virtual void layoutHost(QWidget& host, const QRect& area, int bottomInset) = 0;
  /// Whether the host stays, hidden, once the route left, for a later route
  /// to show again; then whoever keeps it deletes it.
  [[nodiscard]] virtual bool keepsHost() const { return false; }

  /// Closes the route with nothing, as a tap outside or a drag does.
  void dismiss();

 private:
  friend class Navigator;

  Kind m_kind;
  QString m_name;
  QPointer<QWidget> m_content;
  QPointer<QWidget> m_host;
  Navigator* m_navigator = nullptr;
};

/// Observes a navigator's stack. `previous` is the route below the one that
/// changed (none at the bottom).
class RouteObserver {
 public:
  virtual ~RouteObserver() = default;
  virtual void didPush(Route& /*route*/, Route* /*previous*/) {}
  virtual void didPop(Route& /*route*/, Route* /*previous*/) {}
  virtual void didRemove(Route& /*route*/, Route* /*previous*/) {}
  virtual void didReplace(Route& /*newRoute*/, Route& /*oldRoute*/) {}
};

}  // namespace cashier
