#pragma once
// The order screens on a fresh in-memory installation with the demo data, the database server's
// clock fixed to Monday 2024-03-11 10:00 and the session's user DEMO with company 1 current.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Testing.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class PedidoTeste : public ui::testing::UiTest {
  protected:
    PedidoTeste() : conexao(hostdb::Connection::openMemory(false)) {
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(10, 0)));
        for (const char* script : {"/demo/01_core.sql", "/demo/02_pedidos.sql"}) {
            QFile f(hostdb::Connection::dataDirectory() + QLatin1String(script));
            f.open(QIODevice::ReadOnly);
            conexao->runScript(QString::fromUtf8(f.readAll()));
        }
        conexao->commit();
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
        cadastro_sefaz::Limpa();
    }
    ~PedidoTeste() override {
        if (lista) lista->Free();
        F_DigitacaoPedido = nullptr;
        cadastro_sefaz::Limpa();
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void Sql(const QString& sql) { conexao->execute(sql); }
    QVariant Valor(const QString& sql) { return conexao->selectValue(sql); }
    int Conta(const QString& sql) { return conexao->selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
    void Relogio(const QDate& dia) { conexao->setServerClock(QDateTime(dia, QTime(10, 0))); }

    // The list created and shown, as a user opens it.
    TF_DigitacaoPedido* AbreLista() {
        lista = CriaForm<TF_DigitacaoPedido>(nullptr);
        F_DigitacaoPedido = lista;
        lista->ShowForm();
        return lista;
    }
    // Searches as the toolbar's "Localiza" does.
    void Localiza() { ui::testing::UserClick(*lista->B_Localiza); }
    QStringList Pedidos() {
        QStringList l;
        auto* t = lista->MainTable;
        if (!t->Active() || t->IsEmpty()) return l;
        const auto marca = t->GetBookmark();
        for (t->First(); !t->Eof(); t->Next()) l << t->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
        t->GotoBookmark(marca);
        return l;
    }
    QString Campo(const QString& pedido, const QString& campo) {
        auto* t = lista->MainTable;
        if (!t->Locate(QStringLiteral("NUMERO_PEDIDO"), pedido)) return QStringLiteral("<sem pedido>");
        return t->FieldByName(campo)->AsString();
    }

    std::shared_ptr<hostdb::Connection> conexao;
    TF_DigitacaoPedido* lista = nullptr;
};
