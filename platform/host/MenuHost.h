#pragma once
// The host's menu: each entry opens one screen of the libraries as the host program's menu opens it.
//
//   corvana-host --db demo.db --menu pedidos            (the order entry)
//   corvana-host --db demo.db --menu notas-faturadas --romaneio 6101
//
// An entry either calls a plug-in's screen entry point (the screens the libraries open from the host), or
// is one of the host's own menu items for a screen the libraries never open by themselves (the order
// entry, the incoming-invoice register and its XML import, the payables and receivables lists, the
// settlement and the collection instructions): the host creates those screens itself, on its own copy of
// the library units, started on the host's session as DBSync starts a library, and shows them as an
// entry point shows its screen. The invoiced-notes list is the invoicing screen's (it exists while that
// screen does): its entry opens the invoicing screen through the plug-in's entry point, stands on the
// loading list given and shows the list, as the note-generation dialog's "&Detalhes" does.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace hostdb {
class Connection;
}

namespace host {

struct EntradaMenu {
    QString nome;     // the name --menu takes
    QString tela;     // the screen it opens, as the clerk knows it
    QString classe;   // its form class
    QString plugin;   // the plug-in whose screen entry point opens it (empty: the host creates it)
    QString exportacao;
    bool romaneio = false;  // it needs --romaneio (the loading list it stands on)
};

// The menu, in the order --help lists it.
const std::vector<EntradaMenu>& Menu();
// The entry of that name, or null.
const EntradaMenu* EntradaDoMenu(const QString& nome);
// The menu as --help shows it: one line an entry.
QString TextoDoMenu();

// The host's own copy of the library units, started on the host's session (start-up set, DBSync) while
// it lives and released (LibExit) when it goes.
class TelasDoHost {
  public:
    explicit TelasDoHost(std::shared_ptr<hostdb::Connection> sessao);
    ~TelasDoHost();
    TelasDoHost(const TelasDoHost&) = delete;
    TelasDoHost& operator=(const TelasDoHost&) = delete;
    // Creates the entry's screen with the application object as owner, into its global, and shows it
    // (modal: until it closes, then freed; modeless: left open).
    void Abre(const EntradaMenu& entrada, bool modal);

  private:
    std::vector<std::function<void()>> libera_;  // frees a screen left open, before the units are released
};

}  // namespace host
