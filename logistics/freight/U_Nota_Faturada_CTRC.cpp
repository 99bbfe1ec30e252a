/*
 * Offers two ways on from the loading list that is current in F_Faturamento and opens the chosen
 * screen modally. Confirming on the edit item runs Q_FreteCTRC for that list, takes the company
 * and start date from its first row, and hands them to TF_Fretes_CTRC, whose own query is narrowed
 * to the same list. The other item opens TF_GerarFrete and leaves the queries alone. The loading
 * list is read at the moment of the click, so Q_Romaneio must still stand on the wanted row.
 */
#include "logistics/freight/U_Nota_Faturada_CTRC.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_GerarFrete.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"

// Q_FreteCTRC only gets its text here and is opened at each click. The (+) keeps bills without a
// trip, with a null DATA_FECHAMENTO_FRETE, while a bill without a matching NOTA_SAIDA row drops
// out.
TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(ui::Component* owner)
    : TFilter5(owner, QStringLiteral("F_Nota_Faturada_CTRC")), Q_FreteCTRC(&Data_Base(), "Q_FreteCTRC") {
    SetCaption(QStringLiteral("Opções"));
    SetClientWidth(379);
    SetClientHeight(120);
    cxRadioGroup1 = new ui::cxRadioGroup(this, QStringLiteral("cxRadioGroup1"), this);
    // SpeedButton2Click tests for index 1, so the order of these two items decides which screen
    // opens.
    cxRadioGroup1->SetItems({QStringLiteral("Editar CTRC"), QStringLiteral("Gerar CTRC")});
    cxRadioGroup1->SetBounds(8, 45, 363, 66);
    cxRadioGroup1->SetItemIndex(0);
    // The earliest bill first: the list then starts on its emission date and shows them all.
    Q_FreteCTRC.SQL().SetText(QStringLiteral(
        "SELECT F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO,\n"
        "       V.DATA_FECHAMENTO_FRETE\n"
        "  FROM VELDA_PEC.FRETE_CTRC F, VELDA_MAT.NOTA_SAIDA N, VELDA_VEN.VIAGEM_TRANSPORTADORA V\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND V.ID_VIAGEM_TRANSPORTADORA (+) = F.ID_VIAGEM_TRANSPORTADORA\n"
        " ORDER BY F.DATA_EMISSAO, F.ID_FRETE_CTRC"));
}

void TF_Nota_Faturada_CTRC::SpeedButton2Click(ui::Component& sender) {
    TFilter5::SpeedButton2Click(sender);
    // The tests run left to right: a null F_Faturamento is never dereferenced, and the field is
    // read only from an open query that has a row. Otherwise the key stays a null QVariant.
    const QVariant romaneio =
        F_Faturamento && F_Faturamento->Q_Romaneio->Active() && !F_Faturamento->Q_Romaneio->IsEmpty()
            ? F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value()
            : QVariant();
    if (cxRadioGroup1->ItemIndex() == 1) {
        TF_GerarFrete* gera = CriaForm<TF_GerarFrete>(&ui::Application::Instance());
        // The destructor frees the form on the return below and also if ShowModal throws.
        struct Solta {
            TF_GerarFrete* f;
            ~Solta() { f->Free(); }
        } solta{gera};
        gera->ShowModal();
        return;
    }
    Q_FreteCTRC.Close();
    Q_FreteCTRC.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(romaneio);
    Q_FreteCTRC.Open();
    const QVariant empresa = Q_FreteCTRC.IsEmpty()
                                 ? QVariant(0)
                                 : Q_FreteCTRC.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    // With bills of 08/12 and 10/12 on server day 10/12, the period becomes 08/12 to 10/12.
    // Without bills it is the server day alone, and the company is 0.
    const QDate emissao = Q_FreteCTRC.IsEmpty()
                              ? DataHoraServidor().date()
                              : Q_FreteCTRC.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();

    TF_Fretes_CTRC* lista = CriaForm<TF_Fretes_CTRC>(this);
    struct Solta {
        TF_Fretes_CTRC* f;
        ~Solta() { f->Free(); }
    } solta{lista};
    lista->editar_frete = true;
    // Only the bills whose carried note is on the loading list.
    QString sql = lista->Q_Fretes.SQL().Text();
    // The marker is four characters long, so a match at 120 inserts at 124, the start of the next
    // line and ahead of whatever clauses follow. Without the marker the condition goes at the end.
    const int fim = int(sql.indexOf(QStringLiteral(") X\n")));
    if (fim >= 0)
        sql.insert(fim + 4, QStringLiteral("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO \n"));
    else
        sql += QStringLiteral("\nWHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
    // The new text must be in place before ParamByName below, because it is what brings in the
    // parameter.
    lista->Q_Fretes.SQL().SetText(sql);
    lista->Q_Empresa.Close();
    lista->Q_Empresa.Open();
    lista->DBLookupComboBox1->SetKeyValue(empresa);
    lista->DateTimeEdit1->SetDate(emissao);
    lista->DateTimeEdit2->SetDate(DataHoraServidor().date());
    // The type is given explicitly, since a null romaneio carries none of its own.
    lista->Q_Fretes.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetDataType(data::ftFloat);
    lista->Q_Fretes.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(romaneio);
    for (ui::CheckBox* c : {lista->cbPendentes, lista->cbImpressos, lista->cbCancelados}) c->SetChecked(true);
    lista->ShowModal();
}
