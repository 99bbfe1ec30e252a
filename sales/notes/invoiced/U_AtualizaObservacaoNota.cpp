/*
 * Writes one observation text into the selected notes of the invoiced-notes list. The dialog works
 * on the list's own query: FormShow reads the current note's text from it, and B_OKClick moves its
 * cursor from one selected note to the next. The updates are committed together before the base
 * class handles the OK.
 */
#include "sales/notes/invoiced/U_AtualizaObservacaoNota.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(TF_Nota_Faturada* lista)
    : TFilter(lista, QStringLiteral("F_AtualizaObservacaoNota")), lista_(lista) {
    SetCaption(QStringLiteral("Atualizar Observação das Notas "));
    SetClientWidth(420);
    SetClientHeight(250);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Opção"));
    Label1->SetBounds(12, 52, 40, 15);
    rbSobrepor = new ui::RadioButton(this, QStringLiteral("rbSobrepor"), this);
    rbSobrepor->SetCaption(QStringLiteral("Sobrepor"));
    rbSobrepor->SetBounds(60, 50, 90, 17);
    // Replacing is the default, so B_OKClick appends only after the user picks the other option.
    rbSobrepor->SetChecked(true);
    rbAcrescentar = new ui::RadioButton(this, QStringLiteral("rbAcrescentar"), this);
    rbAcrescentar->SetCaption(QStringLiteral("Acrescentar"));
    rbAcrescentar->SetBounds(160, 50, 100, 17);
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral("Observação Corpo"));
    GroupBox1->SetBounds(8, 76, 404, 166);
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), GroupBox1);
    Memo1->SetBounds(8, 18, 388, 140);
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

void TF_AtualizaObservacaoNota::FormShow(ui::Component&) {
    const QString atual =
        lista_->Q_Nota_Fiscal.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->AsString();
    // An empty observation leaves the memo as it is.
    if (!atual.isEmpty()) Memo1->SetText(atual);
}

void TF_AtualizaObservacaoNota::B_OKClick(ui::Component& sender) {
    data::Query& notas = lista_->Q_Nota_Fiscal;
    data::Query atualiza(&Data_Base(), "Q_AtualizaObservacao");
    atualiza.SQL().SetText(QStringLiteral(
        "UPDATE /*PRG#6320*/ VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :observacao\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    // The reference keeps the list of keys alive for the whole loop, even if it was returned by
    // value.
    for (const QList<double>& chaves = lista_->NotasSelecionadas(); double chave : chaves) {
        // Locate makes the note the current row, so the SITUACAO and OBSERVACOES_CORPO read below
        // belong to it; a key it can't find is skipped.
        if (!notas.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), chave)) continue;
        if (notas.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("G")) continue;
        const QString texto =
            rbAcrescentar->Checked()
                ? notas.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->AsString() + QStringLiteral(" ") + Memo1->Text()
                : Memo1->Text();
        atualiza.ParamByName(QStringLiteral("observacao"))->SetAsString(texto);
        atualiza.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        atualiza.ExecSQL();
    }
    // One commit after the loop: an update that throws leaves before this line.
    Data_Base().CommitAtOnce();
    TFilter::B_OKClick(sender);
}
