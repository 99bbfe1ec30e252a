// The entry category of the third-generation import screen, the mapping proposal of each item row and
// the automatic tax rules applied to it.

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

// ---- Entry category, the mapping proposal and the fiscal codes of an item row ----

namespace {

// PassoRegra fills %1 with the tax name and puts the original error text after it. The \r starts a
// new line in the message, so the cause reads on its own line below the heading.
const QString kErroRegra = QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de %1: \r");

// Takes its argument by value, so the tax member passed in keeps its full text. That matters
// because the callers show the stripped text in the DE column and then look up the mapping with
// the unstripped one. "-1" alone becomes an empty string, and "00-1" becomes "00".
QString SemMenosUm(QString cst) { return cst.remove(QStringLiteral("-1")); }

}  // namespace

// Walks the grid's columns and returns the first one bound to the field name, compared exactly.
// The result can be nullptr when the layout has no such column, so callers test it before use.
ui::DBGridColumn* TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ColunaItem(const QString& campo) const {
    for (int i = 0; i < cxGrid1DBBandedTableView1->Columns.Count(); ++i)
        if (QString(cxGrid1DBBandedTableView1->Columns[i]->FieldName) == campo) return cxGrid1DBBandedTableView1->Columns[i];
    return nullptr;
}

// A field without a column in the grid is passed over silently, which lets the callers list field
// names without knowing the current layout.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SomenteLeitura(const char* campo, bool somenteLeitura) {
    if (ui::DBGridColumn* c = ColunaItem(QString::fromLatin1(campo))) c->ReadOnly = somenteLeitura;
}

// The flag starts at false and turns true only when the feature is active and the entry date is
// valid and not before the start date; the start day itself counts. Rows already proposed are not
// recalculated here: this changes the mode, the rules button and the columns, while RegraICMS,
// RegraIPI and RegraPISCOFINS run solely from the proposal.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    vImpostoEntradaAutomatico = false;
    if (ImpostoEntradaAutomaticoAtivo()) {
        vDataImpostoEntradaAutomatico = RetornaInicioImpostoEntradaAuto();
        const QDate entrada = edt_Data->Date();
        const QDate inicio = vDataImpostoEntradaAutomatico.toDateTime().date();
        vImpostoEntradaAutomatico = entrada.isValid() && !(entrada < inicio);
    }
    btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto() {
    // The DE columns hold what the document says, so they are locked in both modes. The PARA
    // columns below are opened or locked on each call, so a changed entry date can give them back
    // to the user.
    for (const char* c : {"CfopDe", "IcmsDe", "IpiDe", "CofinsDe"}) SomenteLeitura(c, true);
    for (const char* c : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}) SomenteLeitura(c, vImpostoEntradaAutomatico);
    if (vImpostoEntradaAutomatico)
        for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"}) SomenteLeitura(c, true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaChange(ui::Component&) { AtualizaLbPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == ui::VK_F3) b_Pesquisa->Click();
}

// The handler reacts only to its own button. The lookup returns the first column of the chosen
// row, the category code, and a cancelled lookup leaves the current category as it was. The exit
// handler is called by hand so that a chosen code goes through the same checks and proposal as a
// typed one.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick(ui::Component* sender) {
    if (sender != b_Pesquisa) return;
    const QVariant r = executaPesquisaGlobal(
        QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_NOTA_ENT \"Código\", DESCRICAO \"Descrição\"\n"
                       "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY DESCRICAO"),
        2);
    if (r.isNull() || r.toString().isEmpty()) return;
    edt_CategoriaEntrada->SetText(r.toString());
    edt_CategoriaEntradaExit(*edt_CategoriaEntrada);
}

// Empties what belongs to one category: the contract and instalment boxes, the title they point
// to, the three lists and the three switches. It has to run before configuraPaineisCategoria,
// which sets the boxes up for the new category; run afterwards, it would wipe that result.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::limpaDadosCategoria() {
    NumeroTitulo.clear();
    SeqTituloPagar = 0;
    edtContrato->SetText(QString());
    edtParcela->SetText(QString());
    edtDataVencimento->SetText(QString());
    txtContrato->SetCaption(QString());
    txtValor->SetCaption(QString());
    RxMemoryOrdemCompra.EmptyTable();
    RxMemoryBO.EmptyTable();
    RxMemoryOcAnimais.EmptyTable();
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
}

// Order matters here. The category row is read first, because the proposal, the switches and the
// titles depend on it. The proposal comes next, once, and then the category's switches, titles and
// boxes. The tax mode is settled last, so the visibility of the rules button comes from the entry
// date and not from whatever the last proposed row left.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(ui::Component&) {
    // Cleared before the text is looked at, so that an emptied or non-positive category does not
    // keep the remittance and transport settings of the one entered before.
    vRealizaApontamentoRetornoNotaRemessa = 0;
    vIdModalidadeTransporte = 0;
    const QString texto = edt_CategoriaEntrada->Text().trimmed();
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"), texto);
    lblCategoria->SetCaption(descricao.isNull() ? QString() : descricao.toString());
    const double categoria = TextoParaNumero(texto, 0);
    if (categoria > 0) {
        // Leaving for a category other than the proposed one withdraws the permission to change
        // PIS/COFINS rates. The test must stand before the proposal: buscaDeParaCategoria sets
        // old_Categoria, and PropoeNFe may grant the permission anew.
        if (categoria != old_Categoria) permiteAlterarAliqPISCOFINS = false;
        q_CategoriaEntrada.Close();
        q_CategoriaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(categoria);
        q_CategoriaEntrada.Open();
        const data::Query& c = q_CategoriaEntrada;
        if (ui::DBGridColumn* col = ColunaItem(QStringLiteral("QtdeCxPc")))
            col->Visible = !segundaGeracao_ && !c.IsEmpty() && c.FieldByName(QStringLiteral("UTILIZA_QUANTIDADE_CAIXA"))->AsInteger() == 1;
        // An unknown category stops here, before FSeqCategoriaEntrada and old_Categoria are
        // touched, so a corrected code still gets its first proposal. The second generation shows
        // its box and then aborts silently, since the user has already seen the text; the third
        // hands the text to whoever catches the exception.
        if (c.IsEmpty()) {
            if (segundaGeracao_) {
                ui::MessageBox(PrefixoNota() + QStringLiteral("Categoria de entrada não cadastrada"), QStringLiteral(".:: Informação ::."),
                               ui::MB_OK | ui::MB_ICONINFORMATION);
                if (edt_CategoriaEntrada->CanFocus()) edt_CategoriaEntrada->SetFocus();
                rtl::Abort();
            }
            if (edt_CategoriaEntrada->CanFocus()) edt_CategoriaEntrada->SetFocus();
            throw rtl::Exception(QStringLiteral("Categoria de entrada não cadastrada"));
        }
        // Both values must be in place before the proposal. Enquadramento reads
        // devolucaoCategoria_ to choose between the customer and supplier profile, and the rule
        // steps print descricaoCategoria_ in their refusals.
        devolucaoCategoria_ = c.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger();
        descricaoCategoria_ = c.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        FSeqCategoriaEntrada = categoria;
        // The proposal appends rows without emptying the table, so a second run would double the
        // items. With category 12 entered first and 15 later, the rows stay as proposed for 12,
        // while FSeqCategoriaEntrada, the switches and the titles follow 15.
        if (old_Categoria == 0) {
            // The second generation decides the rules' mode for the entry date before it proposes.
            if (segundaGeracao_) HabilitaDesabilitaImpostoEntradaAutomatico();
            buscaDeParaCategoria();
            atualizaListaOrdensCompra();
        }
        // The second generation has no remittance returns, service switch, transport mode or interstate exception.
        if (!segundaGeracao_) {
            vRealizaApontamentoRetornoNotaRemessa = c.FieldByName(QStringLiteral("REALIZAR_APONTAMENTO_RET_REM"))->AsInteger();
            vCategoriaServico = c.FieldByName(QStringLiteral("SERVICOS"))->AsInteger();
            vIdModalidadeTransporte = c.FieldByName(QStringLiteral("ID_MODALIDADE_TRANSPORTE"))->AsInteger();
            vPermiteTrasporteInterestadual = c.FieldByName(QStringLiteral("PERMITIR_TRANSP_INTERESTADUAL"))->AsInteger();
        }
        // Quantities come from the document and stay locked, except in the third generation for
        // categories flagged as return or complement, where either flag opens both columns.
        const bool quantidades = c.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() == 1 ||
                                 c.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsInteger() == 1;
        // The second generation's quantities are read-only for every category.
        SomenteLeitura("QuantidadeConvertida", segundaGeracao_ || !quantidades);
        SomenteLeitura("QuantidadeCompra", segundaGeracao_ || !quantidades);
        geraTitulosAutomaticos();
    }
    exibeColunaNotaRemessa();
    // The reduction column is shown or hidden as a whole, judged by the document ICMS code of the
    // row the cursor stands on. An empty code is looked up as "0".
    if (RxMemoryData.Active() && !RxMemoryData.IsEmpty()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA\n"
            " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA"));
        const QString icms = RxMemoryData.FieldByName(QStringLiteral("IcmsDe"))->AsString().trimmed();
        q.ParamByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->SetAsString(icms.isEmpty() ? QStringLiteral("0") : icms);
        q.Open();
        // A situation missing from the table counts as no reduction. Otherwise both conditions
        // must hold: taxation type 1 and a reduction type other than 0.
        const bool reducao = !q.IsEmpty() && q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() == 1 &&
                             q.FieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO"))->AsInteger() != 0;
        if (ui::DBGridColumn* col = ColunaItem(QStringLiteral("ReducaoIcms"))) col->Visible = reducao && !segundaGeracao_;
        // The second generation has no category boxes, and its order rows come from the items.
        if (!segundaGeracao_) {
            // Clears first and configures second, so nothing chosen for the former category
            // survives into the new one. Both steps are reached only when item rows are loaded.
            limpaDadosCategoria();
            configuraPaineisCategoria();
        }
    }
    AtualizaLbPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

// ---- The proposal ----

QVariant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DeParaUnico(const QString& sql, const QVariant& de) {
    // Shared lookup of the mapping tables. The select must name :CATEGORIA and :DE; its first
    // column of the first row is the answer, so the caller's ORDER BY decides between duplicates.
    // No match gives a null value, which the callers turn into an empty string. The category is
    // taken from the edit box, not from FSeqCategoriaEntrada.
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
    q.ParamByName(QStringLiteral("DE"))->SetAsString(de.toString());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Several rows for one key: the lowest key.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ParaDeParaCfop(const QString& cfop) {
    return DeParaUnico(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM VELDA_MAT.DEPARA_NATUREZA_OPERACAO\n"
                                      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_NATUREZA_OPERACAO_DE = :DE\n"
                                      " ORDER BY ID_DEPARA_NATUREZA_OPERACAO"),
                       cfop)
        .toString();
}

// Expects the situation exactly as the tax reader left it, including a possible "-1"; the
// shortened text of the IcmsDe column is for display and may not match the stored key.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ParaDeParaIcms(const QString& cst) {
    return DeParaUnico(QStringLiteral("SELECT CODIGO_ST_PARA FROM VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA\n"
                                      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_ST_DE = :DE\n"
                                      " ORDER BY ID_DEPARA_ST"),
                       cst)
        .toString();
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ParaDeParaIpi(const QString& cst) {
    // Brings the code to the form used as key: dots out, then zeros on the left up to three
    // characters. "53" and "0.53" both become "053". An empty code becomes "000", so an item
    // without IPI still performs a lookup and can be mapped through a "000" row. Longer codes are
    // not cut.
    QString codigo = cst;
    codigo.remove(QLatin1Char('.'));
    codigo = codigo.rightJustified(3, QLatin1Char('0'));
    return DeParaUnico(QStringLiteral("SELECT CODIGO_SITUACAO_IPI_PARA FROM VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI\n"
                                      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_SITUACAO_IPI_DE = :DE\n"
                                      " ORDER BY ID_DEPARA_ST_IPI"),
                       codigo)
        .toString();
}

// An empty text means the document did not carry the value, and the field is left as it is. The
// text "0" is different: it writes a zero. Callers rely on this to keep absent values apart from
// zero ones, so the current row must already be open for editing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SetaTexto(const char* campo, const QString& texto) {
    if (!texto.isEmpty()) RxMemoryData.FieldByName(QString::fromLatin1(campo))->SetAsFloat(NumeroXML(texto));
}

// In a return the emitter of the note is a customer of the company, so the rules are searched with
// its customer profile; otherwise with its supplier profile. EnquadramentoDescricao must keep the
// same choice, or a refusal would name a profile that was not the one searched.
int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Enquadramento() const {
    return devolucaoCategoria_ == 1 ? EnquadramentoCliente : EnquadramentoFornecedor;
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EnquadramentoDescricao() const {
    return devolucaoCategoria_ == 1 ? EnquadramentoClienteDescricao : EnquadramentoFornecedorDescricao;
}

namespace {

// No rule of the tax for the item.
class SemRegra : public rtl::Exception {
  public:
    using rtl::Exception::Exception;
};

// Runs a rule step; whatever it raises comes back wrapped in the step's text. A silent abort (a
// check that already showed its message) passes unchanged. The second generation (fechar given) shows
// what went wrong, asks the screen to close and goes on with the next tax and item.
template <typename F>
void PassoRegra(const QString& imposto, F passo, const std::function<void()>& fechar = {}) {
    // The specific handlers have to stay above the general ones: SemRegra is itself an
    // rtl::Exception and would otherwise be swallowed by that handler, losing its plain warning in
    // the second generation. What goes through here either leaves as an exception (no fechar) or
    // ends in a normal return (fechar given), after which the caller continues with the same row.
    try {
        passo();
    } catch (const rtl::EAbort&) {
        // An abort carries no message of its own, so it is passed on as it is; wrapping it would
        // turn a silent stop into an error box.
        if (!fechar) throw;
        fechar();
    } catch (const SemRegra& e) {
        // Without fechar, a missing rule is reported under the same heading as any other failure.
        // With it, the user sees only the list of search values, as a warning, because nothing
        // technical went wrong.
        if (!fechar) throw rtl::Exception(kErroRegra.arg(imposto) + e.Message());
        ui::MessageDlg(e.Message(), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        fechar();
    } catch (const rtl::Exception& e) {
        if (!fechar) throw rtl::Exception(kErroRegra.arg(imposto) + e.Message());
        ui::MessageDlg(kErroRegra.arg(imposto) + e.Message(), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        fechar();
    } catch (const std::exception& e) {
        // Catches errors from outside the rtl hierarchy, so that they too reach the user with the
        // name of the tax. Their text is in the local 8-bit encoding and has to be converted.
        if (!fechar) throw rtl::Exception(kErroRegra.arg(imposto) + QString::fromLocal8Bit(e.what()));
        ui::MessageDlg(kErroRegra.arg(imposto) + QString::fromLocal8Bit(e.what()), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        fechar();
    }
}

}  // namespace

// Works on the current row, which must be open for editing, and on members the proposal set just
// before: IdClassificacaoFiscal of the item's material and the supplier's state and profile.
// Calling it before those are set would search the rule of another item.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegraICMS() {
    PassoRegra(QStringLiteral("ICMS"), [this] {
        const int categoria = int(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
        const TRetornaRegra r = BuscaRegraImpostoEntradaICMS(categoria, UF, UfEmpresa, NaturezaEstabelecimento, Enquadramento(),
                                                             IdClassificacaoFiscal, QDateTime(edt_Data->Date(), QTime()));
        // Position 0 is the key of the rule found; zero, null or non-numeric text means that none
        // applies. The refusal lists the values used in the search, so the user can see which rule
        // has to be registered.
        if (!(r.at(0).toDouble() > 0))
            throw SemRegra(
                QStringLiteral("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: \r Produto: ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString() + QStringLiteral(" - ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString() + QStringLiteral("\r") +
                QStringLiteral(" Categoria: ") + edt_CategoriaEntrada->Text() + QStringLiteral(" - ") + descricaoCategoria_ +
                QStringLiteral("\r") + QStringLiteral(" UF Origem: ") + UF + QStringLiteral("\r") + QStringLiteral(" UF Destino: ") +
                UfEmpresa + QStringLiteral("\r") + QStringLiteral(" Natureza: ") + QString::number(NaturezaEstabelecimento) +
                QStringLiteral("\r") + QStringLiteral(" Enquadramento: ") + EnquadramentoDescricao() + QStringLiteral("\r") +
                QStringLiteral(" Data Entrada: ") + edt_Data->Text());
        // The key is kept in the row for btnVisualizaRegrasImpostosClick. The values are taken by
        // position, and the positions belong to this tax alone: 8 is the CFOP, 9 the situation, 10
        // the rate. The CFOP comes from the ICMS rule only; the other two rule steps do not write
        // it.
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_ICMS"))->SetValue(r.at(0));
        RxMemoryData.FieldByName(QStringLiteral("CfopPara"))->SetAsString(r.at(8).toString());
        RxMemoryData.FieldByName(QStringLiteral("IcmsPara"))->SetAsString(r.at(9).toString());
        RxMemoryData.FieldByName(QStringLiteral("AliquotaIcms"))->SetValue(r.at(10));
        // The second generation takes no retained-ST format, and no reduction for a CT-e.
        if (!segundaGeracao_ || TipoDocumento == QLatin1String("NFe"))
            RxMemoryData.FieldByName(QStringLiteral("ReducaoIcms"))->SetValue(r.at(11));
        if (!segundaGeracao_) RxMemoryData.FieldByName(QStringLiteral("FORMATO_ICMS_ST_RETIDO"))->SetValue(r.at(25));
    }, FechaAposRegra());
}

// The IPI rule is searched by category, fiscal classification, supplier entity and entry date;
// states and profile play no part. Its situation and rate stand at positions 5 and 6 of the
// result, unlike in the ICMS rule.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegraIPI() {
    PassoRegra(QStringLiteral("IPI"), [this] {
        const int categoria = int(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
        const TRetornaRegra r =
            BuscaRegraImpostoEntradaIPI(categoria, IdClassificacaoFiscal, int(IdEntidade), QDateTime(edt_Data->Date(), QTime()));
        if (!(r.at(0).toDouble() > 0))
            throw SemRegra(
                QStringLiteral("Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: \r Produto: ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString() + QStringLiteral(" - ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString() + QStringLiteral("\r") +
                QStringLiteral(" Categoria: ") + edt_CategoriaEntrada->Text() + QStringLiteral(" - ") + descricaoCategoria_ +
                QStringLiteral("\r") + QStringLiteral(" Fornecedor: ") + QString::number(IdEntidade, 'f', 0) + QStringLiteral(" - ") +
                L_Remetente->Caption() + QStringLiteral("\r") + QStringLiteral(" Data Entrada: ") + edt_Data->Text() +
                QStringLiteral("\r") + QStringLiteral("Classificação Fiscal: ") + QString::number(IdClassificacaoFiscal));
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_IPI"))->SetValue(r.at(0));
        RxMemoryData.FieldByName(QStringLiteral("IpiPara"))->SetAsString(r.at(5).toString());
        RxMemoryData.FieldByName(QStringLiteral("AliquotaIPI"))->SetValue(r.at(6));
    }, FechaAposRegra());
}

// One rule serves both taxes: a single situation for CofinsPara and two rates, PIS at position 9
// and COFINS at 10. Swapping the two positions would raise no error, only wrong rates.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegraPISCOFINS() {
    PassoRegra(QStringLiteral("PISCOFINS"), [this] {
        const int categoria = int(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
        const TRetornaRegra r = BuscaRegraImpostoEntradaPisCofins(categoria, IdClassificacaoFiscal, Enquadramento(), int(IdEntidade),
                                                                  QDateTime(edt_Data->Date(), QTime()));
        if (!(r.at(0).toDouble() > 0))
            throw SemRegra(
                QStringLiteral("Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: \r Produto: ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString() + QStringLiteral(" - ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString() + QStringLiteral("\r") +
                QStringLiteral(" Categoria: ") + edt_CategoriaEntrada->Text() + QStringLiteral(" - ") + descricaoCategoria_ +
                QStringLiteral("\r") + QStringLiteral(" UF Origem: ") + UF + QStringLiteral("\r") + QStringLiteral(" UF Destino: ") +
                UfEmpresa + QStringLiteral("\r") + QStringLiteral(" Natureza: ") + QString::number(NaturezaEstabelecimento) +
                QStringLiteral("\r") + QStringLiteral(" Enquadramento: ") + EnquadramentoDescricao());
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_PISCOFINS"))->SetValue(r.at(0));
        RxMemoryData.FieldByName(QStringLiteral("CofinsPara"))->SetAsString(r.at(8).toString());
        RxMemoryData.FieldByName(QStringLiteral("AliquotaPis"))->SetValue(r.at(9));
        RxMemoryData.FieldByName(QStringLiteral("AliquotaCofins"))->SetValue(r.at(10));
    }, FechaAposRegra());
}

// An empty function is the signal PassoRegra tests for: the third generation gets one and
// therefore raises. The second gets a close request through the exit button's handler, and since
// that request returns, the loop over the remaining taxes and items goes on.
std::function<void()> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FechaAposRegra() {
    if (!segundaGeracao_) return {};
    return [this] { B_SairClick(*this); };
}

// Marks the category as proposed before the first row is appended. A proposal refused halfway is
// therefore not started again by the next exit, which would append the surviving rows a second
// time. Anything but exactly "CTe" as document type is treated as an NF-e.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaDeParaCategoria() {
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->Text(), 0);
    if (!(categoria > 0)) return;
    old_Categoria = categoria;
    try {
        if (TipoDocumento == QLatin1String("CTe"))
            PropoeCTe();
        else
            PropoeNFe();
    } catch (...) {
        // The proposal stops at the refused row; the rows before it stay.
        if (RxMemoryData.State() == data::dsInsert) RxMemoryData.Cancel();
        // Raised again after the half-filled row is dropped, so the category exit stops as well:
        // order list, switches, titles and boxes are not worked on for a refused proposal.
        throw;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PropoeCTe() {
    const TNoXML inf = InfCte();
    // Forgets the values remembered from an earlier proposal, so the first component cannot
    // inherit the material of another document.
    cteAnterior_ = ParametroCteAnterior();
    // The second generation proposes one row per service component; without components, one freight row.
    const std::vector<TNoXML> componentes =
        segundaGeracao_ ? inf.Nos(QStringLiteral("vPrest/Comp")) : std::vector<TNoXML>();
    // The third generation ends up here for any CT-e, because its component list is left empty on
    // purpose. The row gets item number 0, the fixed description FRETE and the document's total
    // service value.
    if (componentes.empty()) {
        PropoeLinhaCTe(0, QStringLiteral("FRETE"), NumeroXML(inf.Texto(QStringLiteral("vPrest/vTPrest"))));
        return;
    }
    int item = 0;
    for (const TNoXML& c : componentes) {
        // PropoeLinhaCTe leaves its row open when it found a parameter and posts it when it did
        // not. The previous row is therefore closed here if needed, before the next is appended.
        // The last row of the loop may stay open.
        if (RxMemoryData.State() != data::dsBrowse) RxMemoryData.Post();
        PropoeLinhaCTe(item++, c.Texto(QStringLiteral("xNome")), NumeroXML(c.Texto(QStringLiteral("vComp"))));
    }
}

// Builds one freight row in one of two ways. If the category has a parameter for the description,
// material, unit and taxes come from it and the row stays open. If not, the taxes come from the
// document and its mappings, the material is left for the user, and the row is posted. In
// automatic mode the rules replace the tax part of both.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PropoeLinhaCTe(int item, const QString& descricao, double prestacao) {
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    const TNoXML inf = InfCte();
    RxMemoryData.Append();
    campo("ProdutoDe")->SetAsString(QString());
    campo("id_item")->SetAsInteger(item);
    campo("ProdutoDescricao")->SetAsString(descricao);
    // The quantity is set to 1 further down, so unit price, gross and net value are the same
    // amount: a service of 250.00 gives 250.00 three times.
    campo("ProdutoUnitario")->SetAsFloat(prestacao);
    campo("ProdutoValor")->SetAsFloat(prestacao);
    campo("ProdutoValorLiquido")->SetAsFloat(campo("ProdutoValor")->AsFloat());

    data::Query p(&Data_Base());
    // Finds what gravaParametrosCte recorded in an earlier import. The comparison ignores case on
    // both sides, a parameter whose material no longer exists is skipped, and among several the
    // lowest key wins.
    p.SQL().SetText(QStringLiteral(
        "SELECT P.MATERIAL_DESCRICAO_DE, P.CODIGO_MATERIAL, P.UNIDADE_MEDIDA, P.CST_ICMS, P.ALIQUOTA_ICMS, P.CST_IPI,\n"
        "       P.ALIQUOTA_IPI, P.CST_PIS_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS,\n"
        "       (SELECT MAX(M.ID_CLASSIFICACAO_FISCAL) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL) ID_CLASSIFICACAO_FISCAL\n"
        "  FROM VELDA_MAT.PARAMETRO_IMPORT_XML_CTE P\n"
        " WHERE P.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND UPPER(P.MATERIAL_DESCRICAO_DE) = UPPER(:DESCRICAO)\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL)\n"
        " ORDER BY P.ID_PARAMETRO_IMPORT_XML_CTE"));
    p.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
    p.ParamByName(QStringLiteral("DESCRICAO"))->SetAsString(campo("ProdutoDescricao")->AsString().toUpper());
    p.Open();

    // CFOP and ICMS of the document, with their mappings.
    auto cfopEIcms = [&](QString& cfopPara, QString& icmsPara) {
        campo("CfopDe")->SetAsString(inf.Texto(QStringLiteral("ide/CFOP")));
        cfopPara = ParaDeParaCfop(campo("CfopDe")->AsString());
        // The reader returns nothing; it leaves the situation, base, rate and value in the tax
        // members. It must run before CstICMS is used below, and before the document branch copies
        // the rates further down.
        leGrupoICMSCTe(inf.No(QStringLiteral("imp")));
        campo("IcmsDe")->SetAsString(SemMenosUm(CstICMS));
        icmsPara = ParaDeParaIcms(CstICMS);
    };
    QString cfopPara, icmsPara;
    if (!p.IsEmpty()) {
        // Must be set before the rule steps, which read the classification from this member and
        // not from the row.
        IdClassificacaoFiscal = p.FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->AsInteger();
        campo("ProdutoQtde")->SetAsFloat(1);
        campo("UnidadeMedida")->SetAsString(p.FieldByName(QStringLiteral("UNIDADE_MEDIDA"))->AsString());
        campo("ProdutoPara")->SetAsString(p.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString());
        EditaItem();
        campo("DescricaoProdutoPara")->SetAsString(p.FieldByName(QStringLiteral("MATERIAL_DESCRICAO_DE"))->AsString());
        cfopEIcms(cfopPara, icmsPara);
        if (vImpostoEntradaAutomatico) {
            RegraICMS();
            RegraIPI();
            RegraPISCOFINS();
            btnVisualizaRegrasImpostos->SetVisible(true);
        } else {
            // The parameter gives the starting values, and the mapping of the document's ICMS
            // situation has the last word: with "040" in the parameter and a mapping to "090", the
            // row gets "090"; with no mapping it keeps "040". The CFOP is not stored in the
            // parameter, so it comes from the mapping alone and is empty when there is none.
            campo("IcmsPara")->SetAsString(p.FieldByName(QStringLiteral("CST_ICMS"))->AsString());
            campo("IpiPara")->SetAsString(p.FieldByName(QStringLiteral("CST_IPI"))->AsString());
            campo("CofinsPara")->SetAsString(p.FieldByName(QStringLiteral("CST_PIS_COFINS"))->AsString());
            campo("AliquotaIPI")->SetValue(p.FieldByName(QStringLiteral("ALIQUOTA_IPI"))->Value());
            campo("AliquotaPis")->SetValue(p.FieldByName(QStringLiteral("ALIQUOTA_PIS"))->Value());
            campo("AliquotaCofins")->SetValue(p.FieldByName(QStringLiteral("ALIQUOTA_COFINS"))->Value());
            campo("AliquotaIcms")->SetValue(p.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->Value());
            campo("CfopPara")->SetAsString(cfopPara);
            if (!icmsPara.isEmpty()) campo("IcmsPara")->SetAsString(icmsPara);
            btnVisualizaRegrasImpostos->SetVisible(false);
        }
        // Read back from the row rather than from the query, so the remembered values are those
        // the row ended up with. A later component without a parameter picks them up at the end of
        // this method.
        if (primeiraGeracao_)
            cteAnterior_ = {campo("UnidadeMedida")->AsString(), campo("ProdutoPara")->AsString(),
                            campo("DescricaoProdutoPara")->AsString(), campo("CofinsPara")->AsString(),
                            campo("AliquotaPis")->Value()};
        // Left open: the next movement in the grid or the save posts it.
        return;
    }
    campo("ProdutoQtde")->SetAsFloat(1);
    // No material means no classification. Without the reset, the rules would be searched with
    // that of the component before.
    IdClassificacaoFiscal = 0;
    for (const char* c : {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"}) campo(c)->Clear();
    cfopEIcms(cfopPara, icmsPara);
    campo("IpiDe")->SetAsString(CstIPI);
    const QString ipiPara = ParaDeParaIpi(CstIPI);
    if (vImpostoEntradaAutomatico) {
        RegraICMS();
        RegraIPI();
        RegraPISCOFINS();
        for (const char* c : {"BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS"}) campo(c)->SetAsFloat(0);
        CstPIS.clear();
        btnVisualizaRegrasImpostos->SetVisible(true);
    } else {
        campo("CfopPara")->SetAsString(cfopPara);
        campo("IcmsPara")->SetAsString(icmsPara);
        // Written as the text "0" and not left empty, because SetaTexto skips empty texts: the row
        // must carry real zeros for IPI, which a CT-e does not charge.
        AliquotaIPI = BaseIPI = ValorIPI_Item = QStringLiteral("0");
        CstIPI = QStringLiteral("053");
        // An unmapped situation leaves the field untouched instead of blanking it.
        if (!ipiPara.isEmpty()) campo("IpiPara")->SetAsString(ipiPara);
        CstCOFINS.clear();
        CstPIS.clear();
        campo("CofinsDe")->SetAsString(QString());
        campo("CofinsPara")->SetAsString(QString());
        // A freight row without a parameter starts with zero PIS/COFINS and blank situations,
        // since nothing was read from the document for them.
        for (const char* c : {"AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis", "BaseCalculoPIS", "ValorPIS"})
            campo(c)->SetAsFloat(0);
        SetaTexto("AliquotaIcms", AliquotaICMS);
        SetaTexto("AliquotaIcmsST", AliquotaICMSST);
        SetaTexto("AliquotaIPI", AliquotaIPI);
        SetaTexto("BaseCalculoIcms", BaseICMS);
        SetaTexto("BaseCalculoIcmsST", BaseICMSST);
        SetaTexto("BaseCalculoIPI", BaseIPI);
        SetaTexto("ValorIcms", ValorICMS);
        SetaTexto("ValorIcmsST", ValorICMSST);
        SetaTexto("ValorIPI", ValorIPI_Item);
        btnVisualizaRegrasImpostos->SetVisible(false);
    }
    // Applies to both modes. These values are part of an NF-e item; here the service value already
    // stands for the whole amount, so they are set to zero rather than left null.
    for (const char* c : {"ValorFrete", "DescontoItem", "DespesasAcessorias"}) campo(c)->SetAsFloat(0);
    campo("UnidadeMedida")->SetAsString(QString());
    if (primeiraGeracao_ && !vImpostoEntradaAutomatico) {
        // As the first generation does: the last parameter's material, unit and PIS go on.
        campo("UnidadeMedida")->SetAsString(cteAnterior_.unidade);
        // Say "FRETE PESO" has a parameter with unit UN and material 1001, and "PEDAGIO" has none:
        // the PEDAGIO row then takes UN and 1001 as well. If no component before it had a
        // parameter, the material stays empty and the PIS rate becomes 0.
        if (!cteAnterior_.material.isEmpty()) campo("ProdutoPara")->SetAsString(cteAnterior_.material);
        EditaItem();
        campo("DescricaoProdutoPara")->SetAsString(cteAnterior_.descricao);
        campo("AliquotaPis")->SetValue(cteAnterior_.aliquotaPis.isValid() ? cteAnterior_.aliquotaPis : QVariant(0.0));
        campo("CofinsPara")->SetAsString(cteAnterior_.cofinsPara);
    }
    RxMemoryData.Post();
}

// Turns each det element into one posted row: product values, own material, then ICMS, IPI and
// PIS/COFINS. The tax readers share the same members from item to item, so each reader has to run
// before its values are used and before the next item overwrites them. A refusal at item 3 leaves
// items 1 and 2 in the table, because they were posted before item 3 was appended.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PropoeNFe() {
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    // Read before the first item is mapped; without a loaded category it falls back to 0.
    calcula_qtd = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty()
                      ? q_CategoriaEntrada.FieldByName(QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"))->AsFloat()
                      : 0;
    // The saves keep only the digits of the supplier's code ("P002" as "002"): a code is found as printed
    // or by its digits, the printed one first.
    data::Query mf(&Data_Base());
    // Prepared once and run again for each item. For "P002" the DECODE ranks a mapping stored as
    // "P002" before one stored as "002", and within a rank the lowest key comes first. The text is
    // also the base of the second generation's variant, which swaps the supplier condition by
    // searching for its exact wording; rewording that condition here requires the same change
    // there, or the replacement finds nothing.
    mf.SQL().SetText(QStringLiteral(
        "SELECT MF.CODIGO_MATERIAL, MF.CODIGO_FORNECEDOR,\n"
        "       (SELECT MAX(M.DESCRICAO) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL) NOME,\n"
        "       (SELECT MAX(M.ID_CLASSIFICACAO_FISCAL) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL) ID_CLASSIFICACAO_FISCAL\n"
        "  FROM VELDA_MAT.MATERIAL_FORNECEDOR MF\n"
        " WHERE MF.CODIGO_MATERIAL_FORNECEDOR IN (:CODIGO_MATERIAL_FORNECEDOR, VELDA.SO_NUMERO(:CODIGO_MATERIAL_FORNECEDOR))\n"
        "   AND MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR F WHERE F.CGC = :CGC)\n"
        " ORDER BY DECODE(MF.CODIGO_MATERIAL_FORNECEDOR, :CODIGO_MATERIAL_FORNECEDOR, 0, 1), MF.SEQUENCIAL_MATERIAL_FORNECEDOR"));
    // The second generation takes the mappings of the one supplier of that CNPJ (its first).
    if (segundaGeracao_)
        mf.SQL().SetText(mf.SQL().Text().replace(
            QStringLiteral("MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM"),
            QStringLiteral("MF.CODIGO_FORNECEDOR = (SELECT MIN(F.CODIGO_FORNECEDOR) FROM")));
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->Text(), 0);
    for (const TNoXML& det : InfNFe().Nos(QStringLiteral("det"))) {
        const TNoXML prod = det.No(QStringLiteral("prod"));
        const TNoXML imposto = det.No(QStringLiteral("imposto"));
        // N1, N2.
        RxMemoryData.Append();
        campo("ProdutoDe")->SetAsString(prod.Texto(QStringLiteral("cProd")));
        campo("ProdutoDescricao")->SetAsString(prod.Texto(QStringLiteral("xProd")));
        // The document's own item number, which starts at 1 in an NF-e, while the CT-e rows count
        // from 0.
        campo("id_item")->SetAsInteger(det.Atributo(QStringLiteral("nItem")).toInt());
        campo("ProdutoQtde")->SetAsFloat(NumeroXML(prod.Texto(QStringLiteral("qCom"))));
        campo("UnidadeMedida")->SetAsString(prod.Texto(QStringLiteral("uCom")));
        campo("ProdutoUnitario")->SetAsFloat(NumeroXML(prod.Texto(QStringLiteral("vUnCom"))));
        campo("ProdutoValor")->SetAsFloat(NumeroXML(prod.Texto(QStringLiteral("vProd"))));
        SetaTexto("ValorFrete", prod.Texto(QStringLiteral("vFrete")));
        SetaTexto("DescontoItem", prod.Texto(QStringLiteral("vDesc")));
        SetaTexto("DespesasAcessorias", prod.Texto(QStringLiteral("vOutro")));
        // Net value is gross minus discount plus other expenses: 100.00 with a discount of 10.00
        // and 5.00 of expenses gives 95.00. Freight stays out. The decimal helpers keep binary
        // fractions from creeping into the cents. In manual mode the third generation adds the IPI
        // at the end of the item.
        double liquido = campo("ProdutoValor")->AsFloat();
        if (campo("DescontoItem")->AsFloat() > 0)
            liquido = hostdb::decimal::sub(liquido, campo("DescontoItem")->AsFloat());
        if (campo("DespesasAcessorias")->AsFloat() > 0)
            liquido = hostdb::decimal::add(liquido, campo("DespesasAcessorias")->AsFloat());
        campo("ProdutoValorLiquido")->SetAsFloat(liquido);
        // The second generation keeps the items' order references, once per item.
        if (segundaGeracao_ && !prod.Texto(QStringLiteral("xPed")).isEmpty()) {
            // The orders live in their own memory table, so posting here does not touch the item
            // row that is still open.
            RxMemoryOrdemCompra.Append();
            RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(prod.Texto(QStringLiteral("xPed")));
            RxMemoryOrdemCompra.Post();
        }
        // N3 - N5.
        campo("CfopDe")->SetAsString(prod.Texto(QStringLiteral("CFOP")));
        // Closed and reopened so that the new code and CNPJ take effect. The first row of the
        // result is the mapping used for this item.
        mf.Close();
        mf.ParamByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->SetAsString(prod.Texto(QStringLiteral("cProd")));
        mf.ParamByName(QStringLiteral("CGC"))->SetAsString(CNPJEmitente);
        mf.Open();
        const bool mapeado = !mf.IsEmpty();
        const QString materialMapeado = mapeado ? mf.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString() : QString();
        const QVariant fornecedorMapeado = mapeado ? mf.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value() : QVariant();
        if (mapeado) {
            // Set before the rule steps of this item, which search by it.
            IdClassificacaoFiscal = mf.FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->AsInteger();
            campo("ProdutoPara")->SetAsString(materialMapeado);
            EditaItem();
        } else {
            // An unmapped item must not inherit the classification of the item before it, so the
            // rules search with 0, and the material fields are emptied for the user to fill.
            IdClassificacaoFiscal = 0;
            for (const char* c : {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"}) campo(c)->Clear();
        }
        const QString cfopPara = ParaDeParaCfop(campo("CfopDe")->AsString());
        // N6, N7.
        leGrupoICMSNFe(imposto.No(QStringLiteral("ICMS")));
        campo("IcmsDe")->SetAsString(SemMenosUm(CstICMS));
        const QString icmsPara = ParaDeParaIcms(CstICMS);
        if (vImpostoEntradaAutomatico) {
            RegraICMS();
            // The rule decides the CFOP, situation, rate and reduction of the ICMS, but the tax
            // retained by substitution is a fact of the document, so rate, base, reduction and
            // value are still copied from it. What the document omits stays null.
            SetaTexto("ALIQUOTA_ICMS_ST_RETIDO", AliquotaICMSST);
            SetaTexto("BASE_CALCULO_ICMS_ST_RETIDO", BaseICMSST);
            SetaTexto("ALIQUOTA_RED_ICMS_ST_RETIDO", AliquotaICMSReducaoST);
            SetaTexto("VALOR_ICMS_ST_RETIDO", ValorICMSST);
        } else {
            campo("CfopPara")->SetAsString(cfopPara);
            campo("IcmsPara")->SetAsString(icmsPara);
        }
        // N8, N9.
        leGrupoIPI(imposto.No(QStringLiteral("IPI")));
        campo("IpiDe")->SetAsString(SemMenosUm(CstIPI));
        const QString ipiPara = ParaDeParaIpi(CstIPI);
        if (vImpostoEntradaAutomatico) {
            RegraIPI();
        } else {
            QString ipi = ipiPara;
            // The second generation never consults an earlier entry.
            if (CstIPI.isEmpty() && mapeado && !segundaGeracao_) {
                // The most recent earlier entry of the same supplier, material and incoming CFOP.
                data::Query h(&Data_Base());
                // Reached when the document has no IPI situation but the material is known. The
                // entry last received from that supplier, for the same material and the already
                // mapped CFOP, supplies the situation; rows of the same day are ranked by the
                // highest item key. If one is found, it replaces even a mapping of "000"; if none
                // is, the mapping stays.
                h.SQL().SetText(QStringLiteral(
                    "SELECT I.SITUACAO_TRIBUTARIA_IPI, I.SITUACAO_TRIBUTARIA_ICMS, I.SITUACAO_TRIBUTARIA_PIS\n"
                    "  FROM VELDA_MAT.ITEM_ENTRADA I, VELDA_MAT.NOTA_ENTRADA N\n"
                    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                    "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND N.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                    "   AND I.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO\n"
                    " ORDER BY N.DATA_ENTRADA DESC, I.SEQUENCIAL_ITEM_ENTRADA DESC"));
                h.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(TextoParaNumero(materialMapeado, 0));
                h.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(fornecedorMapeado);
                h.ParamByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(TextoParaNumero(cfopPara, 0));
                h.Open();
                if (!h.IsEmpty()) ipi = h.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->AsString();
            }
            campo("IpiPara")->SetAsString(ipi);
        }
        // N10, N11: the DE column shows the PIS situation; the mapping goes by the COFINS one.
        leGrupoCOFINS(imposto.No(QStringLiteral("COFINS")));
        campo("CofinsDe")->SetAsString(SemMenosUm(CstCOFINS));
        leGrupoPIS(imposto.No(QStringLiteral("PIS")));
        campo("CofinsDe")->SetAsString(SemMenosUm(CstPIS));
        if (vImpostoEntradaAutomatico) {
            RegraPISCOFINS();
            btnVisualizaRegrasImpostos->SetVisible(true);
        } else {
            // The document's values go in first. The default rates further down look at the base
            // written here to decide whether they need one of their own.
            SetaTexto("AliquotaCofins", AliquotaCOFINS);
            SetaTexto("BaseCalculoCofins", BaseCOFINS);
            SetaTexto("ValorCofins", ValorCOFINS);
            SetaTexto("AliquotaPis", AliquotaPIS);
            SetaTexto("BaseCalculoPIS", BasePIS);
            SetaTexto("ValorPIS", ValorPIS);
            data::Query pc(&Data_Base());
            // An empty incidence at the company counts as 1 and takes the non-cumulative rates;
            // other values take the cumulative ones. The left join keeps a mapping whose target
            // situation has no entry row: its default rates are then null and the document's
            // values remain, but the situation is still applied.
            pc.SQL().SetText(QStringLiteral(
                "SELECT D.CODIGO_ST_PIS_COFINS_PARA,\n"
                "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO ELSE S.ALIQ_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT,\n"
                "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO ELSE S.ALIQ_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT\n"
                "  FROM VELDA_MAT.DEPARA_ST_PIS_COFINS D\n"
                "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S\n"
                "         ON S.CODIGO_SITUACAO_PIS_COFINS = D.CODIGO_ST_PIS_COFINS_PARA AND S.OPERACAO = 'E'\n"
                " WHERE D.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND D.CODIGO_ST_PIS_COFINS_DE = :DE\n"
                " ORDER BY D.ID_DEPARA_ST_PIS_COFINS"));
            pc.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
            pc.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoria);
            pc.ParamByName(QStringLiteral("DE"))->SetAsString(CstCOFINS);
            pc.Open();
            if (!pc.IsEmpty()) {
                // The second generation applies no default rates.
                const double pis = segundaGeracao_ ? 0 : pc.FieldByName(QStringLiteral("ALIQ_PIS_DEFAULT"))->AsFloat();
                // A default rate above zero replaces the document's rate and the value is worked
                // out again. A base given by the document is kept; otherwise the net value serves.
                // With a net value of 95.00 and a rate of 1.65, the result is 1.5675, stored as
                // 1.57. One such item is enough to open the rates for changes.
                if (pis > 0) {
                    campo("AliquotaPis")->SetAsFloat(pis);
                    if (campo("BaseCalculoPIS")->AsFloat() == 0) campo("BaseCalculoPIS")->SetAsFloat(campo("ProdutoValorLiquido")->AsFloat());
                    campo("ValorPIS")->SetAsFloat(
                        rtl::RoundTo(campo("AliquotaPis")->AsFloat() * campo("BaseCalculoPIS")->AsFloat() / 100, -2));
                    permiteAlterarAliqPISCOFINS = true;
                }
                const double cofins = segundaGeracao_ ? 0 : pc.FieldByName(QStringLiteral("ALIQ_COFINS_DEFAULT"))->AsFloat();
                // Decided apart from PIS, with its own rate and base, so a situation may have a
                // default for one tax and not for the other. On the same 95.00 a rate of 7.6 gives
                // 7.22.
                if (cofins > 0) {
                    campo("AliquotaCofins")->SetAsFloat(cofins);
                    if (campo("BaseCalculoCofins")->AsFloat() == 0)
                        campo("BaseCalculoCofins")->SetAsFloat(campo("ProdutoValorLiquido")->AsFloat());
                    campo("ValorCofins")->SetAsFloat(
                        rtl::RoundTo(campo("AliquotaCofins")->AsFloat() * campo("BaseCalculoCofins")->AsFloat() / 100, -2));
                    permiteAlterarAliqPISCOFINS = true;
                }
                campo("CofinsPara")->SetAsString(pc.FieldByName(QStringLiteral("CODIGO_ST_PIS_COFINS_PARA"))->AsString());
            } else {
                // Without a mapping for the category the target situation is left blank for the
                // user, while the rates and values read from the document stay in the row.
                campo("CofinsPara")->SetAsString(QString());
            }
            // N12.
            SetaTexto("AliquotaIcms", AliquotaICMS);
            SetaTexto("AliquotaIcmsST", AliquotaICMSST);
            SetaTexto("AliquotaIPI", AliquotaIPI);
            SetaTexto("ReducaoIcms", AliquotaICMSReducao);
            SetaTexto("BaseCalculoIcms", BaseICMS);
            SetaTexto("BaseCalculoIcmsST", BaseICMSST);
            SetaTexto("BaseCalculoIPI", BaseIPI);
            SetaTexto("ValorIcms", ValorICMS);
            SetaTexto("ValorIcmsST", ValorICMSST);
            // The substitution values are written twice, as ordinary ST above and as retained ST
            // here, from the same members.
            SetaTexto("VALOR_ICMS_ST_RETIDO", ValorICMSST);
            SetaTexto("ALIQUOTA_ICMS_ST_RETIDO", AliquotaICMSST);
            SetaTexto("ALIQUOTA_RED_ICMS_ST_RETIDO", AliquotaICMSReducaoST);
            SetaTexto("BASE_CALCULO_ICMS_ST_RETIDO", BaseICMSST);
            // The retained-ST format is 1 when the reader left an ST value other than an empty
            // text or "0". Otherwise it is cleared to null, not set to zero, so the row shows that
            // no format was chosen.
            if (!ValorICMSST.isEmpty() && ValorICMSST != QLatin1String("0"))
                campo("FORMATO_ICMS_ST_RETIDO")->SetAsFloat(1);
            else
                campo("FORMATO_ICMS_ST_RETIDO")->Clear();
            // Stands after the default PIS/COFINS rates on purpose of order: a base they took from
            // the net value was taken before the IPI entered it. The third generation then adds
            // the IPI to the net value, 95.00 plus 4.75 giving 99.75; the second stores the IPI
            // but leaves the net value at 95.00.
            if (!ValorIPI_Item.isEmpty()) {
                const double ipiValor = NumeroXML(ValorIPI_Item);
                campo("ValorIPI")->SetAsFloat(ipiValor);
                if (!segundaGeracao_)
                    campo("ProdutoValorLiquido")
                        ->SetAsFloat(hostdb::decimal::add(campo("ProdutoValorLiquido")->AsFloat(), ipiValor));
                if (!segundaGeracao_ && campo("BaseCalculoPIS")->AsFloat() != 0)
                    campo("BaseCalculoPIS")
                        ->SetAsFloat(hostdb::decimal::add(campo("BaseCalculoPIS")->AsFloat(), ipiValor));
            }
            btnVisualizaRegrasImpostos->SetVisible(false);
        }
        // N13.
        if (RxMemoryData.State() != data::dsBrowse) RxMemoryData.Post();
    }
}

// Saves the user's choices for a freight description so that PropoeLinhaCTe can propose them next
// time. It reads the description from the current item row and the rest from the parameters of
// Q_InsereItemNota, so it has to be called after those were filled for this same row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaParametrosCte() {
    if (ParametroCteGravado) return;
    const QString descricao = RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString().toUpper();
    data::Query q(&Data_Base());
    // Counting first keeps one parameter per category and description; an existing one is neither
    // changed nor doubled. The upper-case text matches because this method also stores it in upper
    // case.
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.PARAMETRO_IMPORT_XML_CTE\n"
                                   " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND MATERIAL_DESCRICAO_DE = :DESCRICAO"));
    q.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(FSeqCategoriaEntrada);
    q.ParamByName(QStringLiteral("DESCRICAO"))->SetAsString(descricao);
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) {
        data::Query i(&Data_Base());
        i.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,\n"
            "         MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,\n"
            "         CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS)\n"
            "  VALUES (:ID, :CATEGORIA, :DESCRICAO, :CODIGO_MATERIAL, :UNIDADE_MEDIDA, :CST_ICMS, :ALIQUOTA_ICMS, :CST_IPI,\n"
            "         :ALIQUOTA_IPI, :CST_PIS_COFINS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS);\n"
            "END;"));
        auto item = [this](const char* nome) {
            // A name the item insert does not have yields a null value instead of an error.
            // Renaming a parameter of that insert would therefore store nulls here without notice,
            // and the names below must follow it.
            const data::Param* p = Q_InsereItemNota.Params().FindParam(QString::fromLatin1(nome));
            return p ? p->Value() : QVariant();
        };
        i.ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE")));
        i.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(FSeqCategoriaEntrada);
        i.ParamByName(QStringLiteral("DESCRICAO"))->SetAsString(descricao);
        i.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(item("CODIGO_MATERIAL"));
        i.ParamByName(QStringLiteral("UNIDADE_MEDIDA"))->SetValue(item("CODIGO_UNIDADE_MEDIDA"));
        i.ParamByName(QStringLiteral("CST_ICMS"))->SetValue(item("CODIGO_SITUACAO_TRIBUTARIA"));
        i.ParamByName(QStringLiteral("ALIQUOTA_ICMS"))->SetValue(item("ALIQUOTA_ICMS_NFE"));
        i.ParamByName(QStringLiteral("CST_IPI"))->SetValue(item("SITUACAO_TRIBUTARIA_IPI"));
        i.ParamByName(QStringLiteral("ALIQUOTA_IPI"))->SetValue(item("ALIQUOTA_IPI_NFE"));
        // One situation is kept for both taxes, taken from the PIS parameter; the proposal later
        // puts it into CofinsPara.
        i.ParamByName(QStringLiteral("CST_PIS_COFINS"))->SetValue(item("SITUACAO_TRIBUTARIA_PIS"));
        i.ParamByName(QStringLiteral("ALIQUOTA_PIS"))->SetValue(item("ALIQUOTA_PIS"));
        i.ParamByName(QStringLiteral("ALIQUOTA_COFINS"))->SetValue(item("ALIQUOTA_COFINS"));
        i.ExecSQL();
    }
    // Set also when the parameter already existed, so the remaining rows of the same save skip the
    // count.
    ParametroCteGravado = true;
}

// Opens the rules whose keys the rule steps left in the current row. A row filled without the
// rules has null keys, which are passed on as 0.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(ui::Component&) {
    if (!RxMemoryData.Active() || RxMemoryData.IsEmpty()) return;
    F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_ICMS"))->AsFloat(),
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_IPI"))->AsFloat(),
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_PISCOFINS"))->AsFloat());
}

