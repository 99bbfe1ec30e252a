// The payable titles of the third-generation import screen: the supplier's instalments read from the
// document, the carrier's payment plan, the advances, and the title grid's buttons.

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Preview.h"
#include "platform/report/Report.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Comum.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using de_para_v3::DataDoXML;

namespace {

// Turns day/month/year text into a date variant. Text that is empty or does not fit the pattern
// gives a null variant, so a title built from it is still added, with no due date.
QVariant DataTexto(const QString& ddmmyyyy) {
    const QDate d = QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d) : QVariant();
}

// The document total read as carrying exactly two decimals, whatever its separators.
// A total written "100" or "100.5" is a decimal of its own: read as such (0 when unreadable).
double TotalDoDocumento(const QString& texto) {
    // The parse takes a point as the decimal separator: "100.5" gives 100.5, while "100,50" fails
    // and gives 0. TitulosNaCarga therefore cannot tell an unreadable total from a true zero.
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

// Single entry point through which this code adds rows to the title grid, advances included. A
// null valor leaves the Valor field unset, which differs from a title of 0. Adiantamento = 1 marks
// the rows that somaTitulosAdiantamento adds up and that the grid refuses to edit.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AdicionaTitulo(const QVariant& valor, const QString& numero,
                                                              const QVariant& vencimento, double fornecedor,
                                                              const QString& razao, int sequencial, int aprovado,
                                                              int adiantamento, const QVariant& sequencialTitulo) {
    RxMTitulos.Append();
    if (!valor.isNull()) RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor.toDouble());
    RxMTitulos.FieldByName(QStringLiteral("NumeroDuplicata"))->SetAsString(numero);
    RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))->SetValue(vencimento);
    RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(fornecedor);
    // Written after Fornecedor, so the caller's name stands even where RxMTitulosFornecedorChange
    // has filled this field from the supplier table.
    RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->SetAsString(razao);
    RxMTitulos.FieldByName(QStringLiteral("Sequencial"))->SetAsInteger(sequencial);
    RxMTitulos.FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(aprovado);
    RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->SetAsInteger(adiantamento);
    // The key of an existing payable title; a null leaves the field unset.
    if (!sequencialTitulo.isNull()) RxMTitulos.FieldByName(QStringLiteral("SequencialTitulo"))->SetValue(sequencialTitulo);
    RxMTitulos.Post();
}

// Adds the row on which Q_Titulo_Adiantamento currently stands, so the caller must position the
// query first. The value is the smaller of the open balance and limite: with 500.00 open and a
// limit of 300.00 the row gets 300.00, with 200.00 open it gets 200.00.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AdicionaAdiantamento(double limite, double fornecedor, const QString& razao) {
    const data::Query& q = Q_Titulo_Adiantamento;
    const double aberto = q.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat();
    const QVariant sequencial = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    // The key of the advance goes both into Sequencial, as an integer, and into SequencialTitulo,
    // so an advance row does not draw a number from the title counter.
    AdicionaTitulo(ComparaDecimais(2, aberto, limite) > 0 ? limite : aberto, q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                   q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value(), fornecedor, razao, sequencial.toInt(),
                   q.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsInteger(), 1, sequencial);
}

namespace {

// The oldest layouts' values are converted as found: an absent element is the platform's conversion
// error, which ends the building of the titles with the rows already there.
double NumeroXMLPresente(const QString& texto) {
    if (texto.trimmed().isEmpty()) return rtl::StrToFloat(texto);
    return NumeroXML(texto);
}

}  // namespace

// Adds up the advance rows by walking the whole table, which leaves the cursor at the end: a
// caller must not count on the current row afterwards. The const_cast is needed because moving the
// cursor is not a const operation.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::somaTitulosAdiantamento() const {
    double soma = 0;
    auto& t = const_cast<data::MemoryDataset&>(RxMTitulos);
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("Adiantamento"))->AsInteger() == 1)
            soma += TextoParaNumero(t.FieldByName(QStringLiteral("Valor"))->AsString(), 0);
    // Rounded to cents so that binary residue from the additions does not upset the comparison
    // with the note's total.
    return rtl::RoundTo(soma, -2);
}

// Builds the titles when a document is loaded. The order matters: the table is emptied, the
// advances the user accepts are added, their sum is taken, and what they leave uncovered is then
// spread over the document's own instalments or the carrier's plan.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TitulosNaCarga() {
    RxMTitulos.EmptyTable();
    RxMemoryDocRelacionados.EmptyTable();
    // The second generation offers no advances: it neither clears their selection nor looks them up.
    if (!segundaGeracao_) {
        // The loading writes nothing else: its selections are committed at once (the save has its own
        // transaction).
        LimpaClausulaIn(1);
        Data_Base().CommitAtOnce();
        Q_Titulo_Adiantamento.Close();
        Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetAsString(CNPJEmitente);
        Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        Q_Titulo_Adiantamento.Open();
        for (const char* campo : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            Q_Titulo_Adiantamento.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    }
    // Set before the user is asked about advances, because it is the ceiling for the value of an
    // advance and the figure handed to the selection dialog.
    nValotTotalNF = TotalDoDocumento(ValorTotal);

    // In the second generation the advances query is not opened above, so its record count must
    // not be read; 0 skips both questions.
    const int abertos = segundaGeracao_ ? 0 : Q_Titulo_Adiantamento.RecordCount();
    if (abertos == 1) {
        if (ui::MessageDlg(QStringLiteral("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
                                          "adicionar esse título na Nota Entrada?"),
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
            Q_Titulo_Adiantamento.First();
            AdicionaAdiantamento(nValotTotalNF, codFornec, RazaoSocialFornecedor);
        }
    } else if (abertos >= 2) {
        if (ui::MessageDlg(QStringLiteral("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar "
                                          "os títulos para adicionar na Nota Entrada?"),
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
            std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3> dialogo(
                new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(this, *this));
            // The total has to be in the dialog before ShowModal, which does not return until the
            // dialog is closed.
            dialogo->rVALOR_TOTAL = nValotTotalNF;
            dialogo->ShowModal();
        }
    }

    // Summed from the rows themselves, so it makes no difference whether they came from the single
    // question or from the dialog.
    const double adiantamentos = somaTitulosAdiantamento();
    // Advances that reach the total leave nothing to pay: with a total of 1000.00 and advances of
    // 1000.00 no further title is made. A total of 0 does not stop here, since it may only mean
    // that the text was unreadable.
    if (nValotTotalNF != 0 && !(nValotTotalNF > adiantamentos)) return;
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    if (!nfe) {
        AbreVerificaTransportadora(TextoParaNumero(SeqCategoriaEntrada.toString(), 0));
        sbInserirTitulo->SetEnabled(true);
        sbExcluirTitulo->SetEnabled(true);
        // IsEmpty is tested first so that the flag is read only when there is a carrier row.
        // Without a row, or with a flag other than 1, the titles come from the invoices in the
        // document.
        if (Q_VerificaTransportadora.IsEmpty() ||
            Q_VerificaTransportadora.FieldByName(QStringLiteral("GERA_TITULO_FRETE_AUTO"))->AsInteger() != 1) {
            const std::vector<TNoXML> faturas = InfCte().Nos(QStringLiteral("infCTeNorm/cobr/fat"));
            for (const TNoXML& fat : faturas) {
                QVariant valor;
                const QString vOrig = fat.Texto(QStringLiteral("vOrig"));
                const QString vComp = InfCte().No(QStringLiteral("vPrest/Comp")).Texto(QStringLiteral("vComp"));
                // The first generation demands vOrig and fails when it is blank. The later ones
                // accept its absence: the third falls back on vComp, while the second leaves the
                // value null.
                if (primeiraGeracao_) valor = NumeroXMLPresente(vOrig);
                else if (!vOrig.isEmpty()) valor = NumeroXML(vOrig);
                else if (!vComp.isEmpty() && !segundaGeracao_) valor = NumeroXML(vComp);
                // A null value stays null; otherwise the advances are taken off, so 800.00 with
                // 300.00 advanced becomes 500.00.
                if (!valor.isNull()) valor = rtl::RoundTo(valor.toDouble() - adiantamentos, -2);
                AdicionaTitulo(valor, NumeroNota, DataTexto(DataEmissao), codFornec, RazaoSocialFornecedor,
                               contadorTitulo_++, 0);
            }
        } else {
            // Rows made from the plan are not to be added to or removed by hand, so the two
            // buttons enabled above are switched off again.
            sbInserirTitulo->SetEnabled(false);
            sbExcluirTitulo->SetEnabled(false);
            // contadorTitulo_ goes by reference, so the plan's rows continue its numbering and
            // leave it ready for the next title.
            TitulosDoPlano(rtl::RoundTo(NumeroXML(ValorTotal) - adiantamentos, -2), contadorTitulo_, true,
                           RazaoSocialFornecedor);
        }
        return;
    }
    // NF-e instalments; the advances are taken off them in document order, each down to 0 at most, so the
    // rows still add up to the note's total; an instalment the advances cover entirely is left out.
    double resto = adiantamentos;
    // With advances of 250.00 and three instalments of 100.00, the first two are covered and
    // skipped and the third keeps 50.00; 250.00 plus 50.00 is again 300.00.
    for (const TNoXML& dup : InfNFe().Nos(QStringLiteral("cobr/dup"))) {
        QVariant valor;
        const QString vDup = dup.Texto(QStringLiteral("vDup"));
        // Called for its exception alone: in the first generation a blank vDup ends the loop, and
        // the result is discarded.
        if (primeiraGeracao_) NumeroXMLPresente(vDup);
        if (!vDup.isEmpty()) {
            double v = NumeroXML(vDup);
            const double abatido = std::min(v, resto);
            resto = rtl::RoundTo(resto - abatido, -2);
            v = rtl::RoundTo(v - abatido, -2);
            // The test on abatido keeps an instalment that is 0 in the document itself; only one
            // brought to 0 by advances is dropped.
            if (abatido > 0 && v <= 0) continue;
            valor = v;
        }
        AdicionaTitulo(valor, dup.Texto(QStringLiteral("nDup")), DataTexto(DataDoXML(dup.Texto(QStringLiteral("dVenc")))),
                       codFornec, RazaoSocialFornecedor, contadorTitulo_++, 0);
    }
}

// Reopens the carrier query for the current supplier and the given category. Both title builders
// call it before reading the automatic-title flag, and TitulosDoPlano then walks the rows it
// leaves open.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AbreVerificaTransportadora(double categoria) {
    Q_VerificaTransportadora.Close();
    Q_VerificaTransportadora.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(codFornec);
    Q_VerificaTransportadora.ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(categoria);
    Q_VerificaTransportadora.Open();
}

// The carrier's plan: each share rounded to cents (halves away from zero); the last instalment takes
// what the rounding left (at loading only under the approval criterion "S").
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TitulosDoPlano(double base, int& contador, bool naCarga,
                                                              const QString& razao) {
    data::Query& q = Q_VerificaTransportadora;
    const QDate emissao = QDate::fromString(DataEmissao, QStringLiteral("dd/MM/yyyy"));
    double acumulado = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString criterio = q.FieldByName(QStringLiteral("CRITERIO_APROVACAO_PARCELAS"))->AsString();
        const int numero = q.FieldByName(QStringLiteral("NUMERO"))->AsInteger();
        const int ultima = q.FieldByName(QStringLiteral("ULTIMA_PARCELA"))->AsInteger();
        const bool ultimaParcela = q.FieldByName(QStringLiteral("NUMERO"))->AsString() ==
                                   q.FieldByName(QStringLiteral("ULTIMA_PARCELA"))->AsString();
        double valor;
        // With a base of 100.00 and three shares of 33.33%, the first two give 33.33 each and the
        // last takes 100.00 - 66.66 = 33.34. At loading, under another criterion, the last is
        // calculated like the others and gives 33.33. Taking the remainder relies on the last
        // instalment being read after the rest.
        if (ultimaParcela && (!naCarga || criterio == QLatin1String("S"))) {
            valor = rtl::RoundTo(base - acumulado, -2);
        } else {
            valor = rtl::SimpleRoundTo(q.FieldByName(QStringLiteral("PERCENTUAL"))->AsFloat() * base / 100, -2);
            acumulado = rtl::RoundTo(acumulado + valor, -2);
        }
        // A share that rounds to 0 makes no title and uses no number of the counter.
        if (valor <= 0) continue;
        // Only instalment 1 of a plan with more than one can start out approved: 1 of 3 qualifies,
        // 1 of 1 does not. At loading the criterion must also be "S".
        const bool aprovado = (!naCarga || criterio == QLatin1String("S")) && numero == 1 && ultima > 1;
        // The due date counts days from the issue date; if that date cannot be read, the title is
        // added without one.
        const QVariant vencimento =
            emissao.isValid() ? QVariant(emissao.addDays(q.FieldByName(QStringLiteral("DIAS_VENCIMENTO"))->AsInteger())) : QVariant();
        AdicionaTitulo(valor, NumeroNota, vencimento, codFornec, razao, contador++, aprovado ? 1 : 0);
    }
}

// Rebuilds the titles of a CT-e from the category now in the edit box. It repeats the choice made
// by TitulosNaCarga between invoices and plan, but numbers from 0 with its own counter and takes
// no advances off.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraTitulosAutomaticos() {
    if (TipoDocumento != QLatin1String("CTe")) return;
    AbreVerificaTransportadora(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
    sbInserirTitulo->SetEnabled(true);
    sbExcluirTitulo->SetEnabled(true);
    cxGrid2DBTableView1->SetReadOnly(false);
    // Removes every row, including advances and titles typed by hand, which is why the full
    // document total can serve as the base below.
    RxMTitulos.EmptyTable();
    const bool plano = !Q_VerificaTransportadora.IsEmpty() &&
                       Q_VerificaTransportadora.FieldByName(QStringLiteral("GERA_TITULO_FRETE_AUTO"))->AsInteger() == 1;
    // The name from the carrier query is preferred; the one held for the document serves when the
    // query returned no row.
    const QString razao = Q_VerificaTransportadora.IsEmpty()
                              ? RazaoSocialFornecedor
                              : Q_VerificaTransportadora.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
    int contador = 0;
    if (!plano) {
        for (const TNoXML& fat : InfCte().Nos(QStringLiteral("infCTeNorm/cobr/fat"))) {
            const QString vOrig = fat.Texto(QStringLiteral("vOrig"));
            if (primeiraGeracao_) NumeroXMLPresente(vOrig);
            AdicionaTitulo(vOrig.isEmpty() ? QVariant() : QVariant(NumeroXML(vOrig)), NumeroNota, DataTexto(DataEmissao),
                           codFornec, razao, contador++, 0);
        }
        return;
    }
    sbInserirTitulo->SetEnabled(false);
    sbExcluirTitulo->SetEnabled(false);
    cxGrid2DBTableView1->SetReadOnly(true);
    // With naCarga false the last instalment takes the rounding remainder whatever the criterion,
    // and the first of several is marked approved.
    TitulosDoPlano(NumeroXML(ValorTotal), contador, false, razao);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick(ui::Component&) {
    if (TipoDocumento != QLatin1String("CTe")) return;
    // The 0.0 is not a null variant, so the new row shows a value of 0 for the user to overwrite.
    AdicionaTitulo(0.0, QStringLiteral("0"), DataTexto(DataEmissao), codFornec, L_Remetente->Caption(), 0, 0);
    // The second generation leaves the focus where it was.
    if (!segundaGeracao_ && cxGrid2DBTableView1->CanFocus()) cxGrid2DBTableView1->SetFocus();
}

// Blocks editing of advance rows, judged by the row on which RxMTitulos stands. Abort raises the
// silent exception, so the editing stops without a message.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid2DBTableView1InitEdit(ui::DBGrid&, ui::DBGridColumn*, bool& readOnly) {
    if (RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->AsInteger() != 1) return;
    readOnly = true;
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid2DBTableView1FornedeorPropertiesButtonClick(ui::Component&) {
    const QString codigo = abrePesquisaCodigo(6);
    if (codigo.isEmpty() || RxMTitulos.IsEmpty()) return;
    // A field can be assigned only in edit or insert state; a row already in one of them is left
    // as it is. The change is not posted here.
    if (RxMTitulos.State() == data::dsBrowse) RxMTitulos.Edit();
    RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick(ui::Component&) {
    if (TipoDocumento != QLatin1String("CTe")) return;
    // Delete needs a current row, hence the test for an empty table.
    if (!RxMTitulos.IsEmpty()) RxMTitulos.Delete();
}

// Keeps the supplier's name in step with its code. A cleared code returns early and leaves the
// previous name in place.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosFornecedorChange(data::Field& field) {
    if (field.IsNull() || field.AsString().isEmpty()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(field.AsFloat());
    q.Open();
    if (q.IsEmpty()) Recusa(QStringLiteral("Fornecedor não existe!"), QStringLiteral("Títulos"));
    if (RxMTitulos.State() == data::dsBrowse) RxMTitulos.Edit();
    // Writes a different field from the one that changed, so the lookup does not set itself off
    // again.
    RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->SetAsString(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
}

