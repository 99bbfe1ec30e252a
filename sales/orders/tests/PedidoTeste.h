#pragma once
// The order screens on a fresh in-memory installation with the demo data, the database server's
// clock fixed to Monday 2024-03-11 10:00 and the session's user DEMO with company 1 current.

#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <initializer_list>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <ostream>

#include "core/C_Global_Form.h"
#include "core/U_Erro.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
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
        if (!F_PesquisaGlobal5) {
            pesquisa = std::make_unique<TF_PesquisaGlobal5>();
            F_PesquisaGlobal5 = pesquisa.get();
        }
    }
    ~PedidoTeste() override {
        if (lista) lista->Free();
        F_DigitacaoPedido = nullptr;
        if (pesquisa) F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    // Setup rows are committed, as rows already in the database are: a refused save rolls back only its own.
    void Sql(const QString& sql) {
        conexao->execute(sql);
        conexao->commit();
    }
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

    struct Gravacao {
        bool recusada = false;  // the detail stayed open with the order in edit
        QString situacao;       // txtSituacaoConsultaSefaz after the save
        bool habilitaPedido = false;
    };
    // A new order through "&Novo": the detail is filled by `preenche` and saved with "&Grava"; a refused
    // save leaves the detail open in edit, and the user then leaves it without saving.
    Gravacao NovoPedido(const std::function<void(data::Query&, TF_DigitacaoPedidoDetalhe&)>& preenche) {
        Gravacao g;
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            preenche(*d.MainTable, d);
            dialogs.AnswerNext(ui::mrNo);  // "Fechar o pedido?": the order stays open
            ui::testing::UserClick(*d.B_Grava);
            g.recusada = d.Visible() && (d.MainTable->State() == data::dsInsert || d.MainTable->State() == data::dsEdit);
            g.situacao = d.txtSituacaoConsultaSefaz->Caption();
            g.habilitaPedido = d.btnHabilitaPedido->Enabled();
            if (!g.recusada) return int(ui::mrNone);
            d.MainTable->Cancel();
            d.Cancela();
            return int(ui::mrCancel);
        });
        EXPECT_TRUE(ui::testing::UserClick(*lista->B_Novo));
        return g;
    }
    // The order `numero` opened for change from a list opened for it, as "&Altera" does; `usa` acts on the
    // shown detail, which is then left without saving, and the list is closed.
    void NoDetalhe(const QString& numero, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& usa) {
        AbreLista();
        Localiza();
        ASSERT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", numero));
        bool mostrou = false;
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            mostrou = true;
            usa(d);
            d.sair = true;
            d.MainTable->Cancel();
            d.Cancela();
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*lista->B_Altera);
        lista->Free();
        lista = nullptr;
        EXPECT_TRUE(mostrou);
    }
    // The order every posting test starts from: customer 1001 of agent 1, table 100, condition 1, species 1.
    static void PedidoValido(data::Query& p) {
        p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(1001);
        p.FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(1);
        p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(1);
        p.FieldByName("NUMERO_TABELA")->SetAsInteger(100);
        p.FieldByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsInteger(1);
        p.FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(1);
        p.FieldByName("DATA_ENTREGA")->SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    }
    // Rows of the tables a post writes, to tell that a refused post wrote nothing.
    QString Escritas() {
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(Conta("VELDA_VEN.PEDIDO"))
            .arg(Conta("VELDA_VEN.OCORRENCIA_PEDIDO"))
            .arg(Conta("VELDA_MAT.INUTILIZACAO_NFE"))
            .arg(Conta("VELDA_FIN.OCORRENCIA_CLIENTE"))
            .arg(Conta("VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE"));
    }

    // The next lookup dialog: its rows as "column 1 column 2 ..." texts; the row whose first column is
    // `escolha` is chosen (none: the dialog is left without a choice).
    void Pesquisa(QStringList& linhas, const QVariant& escolha = QVariant()) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&linhas, escolha](ui::Form&) {
            data::Query& Q = *F_PesquisaGlobal5->Query;
            for (Q.First(); !Q.Eof(); Q.Next()) {
                QStringList colunas;
                for (int i = 0; i < Q.FieldCount(); ++i) colunas << Q.Fields(i)->AsString();
                linhas << colunas.join(QLatin1Char(' '));
            }
            if (!escolha.isValid() || !Q.Locate(Q.Fields(0)->FieldName(), escolha)) return int(ui::mrCancel);
            return int(ui::mrOk);
        });
    }
    // Types into a data-aware edit and leaves it for `depois`, as the user does.
    static void Digita(ui::Control& edit, const QString& texto, ui::Control& depois) {
        ui::testing::UserFocus(edit);
        if (auto* e = dynamic_cast<ui::DBEdit*>(&edit)) e->SelectAll();
        ui::testing::UserType(edit, texto);
        ui::testing::UserFocus(depois);
    }
    // Further demo scripts over the orders, committed as rows already in the database are.
    void CarregaDemo(std::initializer_list<const char*> scripts) {
        for (const char* script : scripts) {
            QFile f(hostdb::Connection::dataDirectory() + QLatin1String(script));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script;
            conexao->runScript(QString::fromUtf8(f.readAll()));
        }
        conexao->commit();
    }
    // The application's error dialog, answered OK. `erros` keeps each message as raised, or as the
    // memo shows it (trimmed) when `comoMostrado`; `mostrados` keeps the memo's text as shown, split
    // in lines. LiberaErros in TearDown takes the dialog away again.
    void CapturaErros(bool comoMostrado = false) {
        F_Erro = new TF_Erro(&ui::Application::Instance());
        ui::Application::Instance().OnException = [](const std::exception& e) { F_Erro->Translate(nullptr, e); };
        dialogs.OnEveryModal(QStringLiteral("TF_Erro"), [this, comoMostrado](ui::Form&) {
            erros << (comoMostrado ? F_Erro->Memo1->Text().trimmed() : F_Erro->sMensagemTecnica);
            mostrados << F_Erro->Memo1->Text();
            return int(ui::mrOk);
        });
    }
    void LiberaErros() {
        ui::Application::Instance().OnException = nullptr;
        if (F_Erro) F_Erro->Free();
        F_Erro = nullptr;
    }

    std::shared_ptr<hostdb::Connection> conexao;
    TF_DigitacaoPedido* lista = nullptr;
    QStringList erros;
    QStringList mostrados;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
};
