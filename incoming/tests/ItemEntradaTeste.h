#pragma once
// The incoming item screen as the header detail opens it on the demo installation: the register lists the
// notes, "Altera" opens a note's header detail, and there the item screen is shown for a new item
// (NovoRegistro on the header's Q_Item_Entrada) or for one of its items (AlteraRegistro), modally.
//
//     NaNota(20500, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
//         AlteraItem(d, 20501, [&](TF_Nota_Entrada_Detalhe_Item_Novo& tela) { ...; return int(ui::mrCancel); });
//     });

#include <QDir>
#include <functional>
#include <memory>

#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Testing.h"

class ItemEntradaDemo : public RegistroEntradaDemo {
  protected:
    using Tela = std::function<int(TF_Nota_Entrada_Detalhe_Item_Novo&)>;

    void SetUp() override {
        RegistroEntradaDemo::SetUp();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The IPI CST the header gives a new item of these notes (their country is not 55), registered for
        // entries: the item screen's IPI CST exit and the item save accept it.
        conexao->execute(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, "
                                        "OPERACAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('003', 'Outras entradas', 'E', 2)"));
        conexao->commit();
        AbreRegistroTodasSituacoes(registro);
    }
    void TearDown() override {
        if (F_Nota_Entrada_Detalhe_Item_Novo == item.get()) F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        item.reset();
        RegistroEntradaDemo::TearDown();
    }

    // The first column of the statement's first row (null when none).
    QVariant Valor(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    }
    // The first column of every row.
    QStringList Lista(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r;
    }
    // A statement the case's setting needs, committed.
    void Sql(const QString& sql) {
        conexao->execute(sql);
        conexao->commit();
    }
    static data::Field* Campo(TF_Nota_Entrada_Detalhe_Item_Novo& t, const char* nome) {
        return t.MainTable->FieldByName(QLatin1String(nome));
    }
    // A click as the application's loop runs it: a refusal ends silently after its message.
    static void Clica(ui::Control& c) {
        ui::Application::Instance().Guard([&] { ui::testing::UserClick(c); });
    }

    // Opens the note's header detail from the register and runs corpo on it; the header is then left
    // with Cancel.
    void NaNota(double nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& corpo) {
        data::Query& q = registro->Q_Nota_Entrada;
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            if (!item) {
                item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(&d);
                F_Nota_Entrada_Detalhe_Item_Novo = item.get();
            }
            corpo(d);
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }

    // "Adiciona" of the header's item grid: a new item shown modally.
    void NovoItem(TF_Nota_Entrada_Detalhe_Novo& d, const Tela& tela) {
        Mostra(tela);
        item->NovoRegistro(&d.Q_Item_Entrada);
        d.Q_Item_Entrada.Close();
        d.Q_Item_Entrada.Open();
    }

    // "Modifica" of the header's item grid on the item sequencial: the material locked, the row shown
    // modally in edit.
    void AlteraItem(TF_Nota_Entrada_Detalhe_Novo& d, double sequencial, const Tela& tela) {
        data::Query& itens = d.Q_Item_Entrada;
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencial));
        itens.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(true);
        Mostra(tela);
        item->AlteraRegistro(&itens);
        itens.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(false);
        itens.Close();
        itens.Open();
    }

    // The screen as a PNG in the test output, checked for a clean layout.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ui::testing::ExpectCleanLayout(f);
    }

    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;

  private:
    void Mostra(const Tela& tela) {
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"), [this, tela](ui::Form& f) {
            return tela(static_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f));
        });
    }
};
