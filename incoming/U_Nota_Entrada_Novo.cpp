/*
 * Lists a company's incoming notes, opens the current one in a detail dialog and starts the import
 * of notes from XML. The constructor writes the SQL of the queries and creates both dialogs;
 * FormShow then sets the filters and opens the list. B_AlteraClick lends the list's own query to
 * the detail dialog, so both work on the same row. The import path reads the company, configures
 * the document client and only then hands over to the XML dialog. A hook registered at program
 * start lets the payable-title code find the note open in the detail dialog.
 */
#include "incoming/U_Nota_Entrada_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;

TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_Nota_Entrada_Novo")),
      Q_Nota_Entrada(&Data_Base(), "Q_Nota_Entrada"),
      Upd_Nota_Entrada("Upd_Nota_Entrada"),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      Q_ParametrosEDoc(&Data_Base(), "Q_ParametrosEDoc") {
    SetCaption(QStringLiteral("Notas de Entrada"));
    // Some filters have a value that switches them off: null for :SEQUENCIAL_NOTA_ENTRADA, 0 for
    // :chave and 1 for :ELIMINAR_FILTRO_DATA. A null SITUACAO counts as 'A', and a status outside
    // the six letters tested is not listed. The outer joins keep notes that have only a supplier
    // or only a customer.
    Q_Nota_Entrada.SQL().SetText(QStringLiteral(
        "SELECT N.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.CGC CGC_FORNECEDOR, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
        "       C.CGC CGC_CLIENTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND (:SEQUENCIAL_NOTA_ENTRADA IS NULL OR N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
        "   AND (:chave = 0 OR N.SEQUENCIAL_NOTA_ENTRADA = :chave)\n"
        "   AND (:ELIMINAR_FILTRO_DATA = 1 OR N.DATA_ENTRADA BETWEEN :data_inicial AND :data_final)\n"
        "   AND ((NVL(N.SITUACAO, 'A') = 'A' AND :aberta = 'S') OR (N.SITUACAO = 'D' AND :divergente = 'S')\n"
        "     OR (N.SITUACAO = 'F' AND :fechada = 'S') OR (N.SITUACAO = 'W' AND :advertencia = 'S')\n"
        "     OR (N.SITUACAO = 'C' AND :cancelada = 'S') OR (N.SITUACAO = 'N' AND :denegada = 'S'))"));
    // The header detail edits the note's own columns; the names of the joined parties are read only.
    Q_Nota_Entrada.SetCachedUpdates(true);
    // Only these four columns are written back, so a further editable column has to be added here
    // too. The OLD_ prefix binds the key as it was read.
    Upd_Nota_Entrada.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = :DATA_ENTRADA, DATA_EMISSAO = :DATA_EMISSAO,\n"
        "       NUMERO_TITULO = :NUMERO_TITULO, OBSERVACOES = :OBSERVACOES\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"));
    Upd_Nota_Entrada.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"));
    Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, VELDA.SO_NUMERO(CGC) CNPJ FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ParametrosEDoc.SQL().SetText(QStringLiteral(
        "SELECT P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_USUARIO, P.XML_SENHA, VELDA.SO_NUMERO(E.CGC) CNPJ\n"
        "  FROM VELDA_NFE.PARAMETROS P, VELDA_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    B_ImportaXML = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_ImportaXML"), QStringLiteral("Importa &XML"),
                                  QStringLiteral("Importar XML"), ui::blGlyphTop);
    B_ImportaXML->OnClick = [this](ui::Component& s) { B_ImportaXMLClick(s); };
    Dados_XML = new TF_Dados_XML_Novo(this);
    F_Dados_XML_Novo = Dados_XML;
    F_Nota_Entrada_Detalhe_Novo = new TF_Nota_Entrada_Detalhe_Novo(this);
    // FormShow does not reset these two, so values given before the form is shown survive. Null
    // and 0 mean that no single note is picked and that the date range applies.
    Q_Nota_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Clear();
    Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsInteger(0);
}

void TF_Nota_Entrada_Novo::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    if (Dados_XML) Dados_XML->vAtivaModoDesenvolvedor = false;
    const QDate hoje = DataHoraServidor().date();
    // Closed first so that the Open below runs again with the new parameters.
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(EmpresaAtual());
    Q_Nota_Entrada.ParamByName(QStringLiteral("chave"))->SetAsInteger(0);
    // The range covers whole days: on 30 June it runs from 1 May 00:00:00 to 30 June 23:59:59,
    // which keeps notes entered later today.
    Q_Nota_Entrada.ParamByName(QStringLiteral("data_inicial"))->SetAsDateTime(QDateTime(hoje.addDays(-60), QTime(0, 0)));
    Q_Nota_Entrada.ParamByName(QStringLiteral("data_final"))->SetAsDateTime(QDateTime(hoje, QTime(23, 59, 59)));
    for (const char* s : {"aberta", "divergente", "advertencia"})
        Q_Nota_Entrada.ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
    for (const char* s : {"fechada", "cancelada", "denegada"})
        Q_Nota_Entrada.ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("N"));
    Q_Nota_Entrada.Open();
}

void TF_Nota_Entrada_Novo::B_AlteraClick(ui::Component&) {
    TF_Nota_Entrada_Detalhe_Novo* detalhe = F_Nota_Entrada_Detalhe_Novo;
    if (!detalhe || !Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty()) return;
    NotaImportadaXML = false;
    vDivergencia = false;
    vCustoMedio = false;
    // The dialog gets the register's query itself, not a copy, and must have it before
    // AlteraRegistro starts the edit.
    detalhe->DS_MainTable.SetDataSet(&Q_Nota_Entrada);
    detalhe->HabilitaFornecedorOuCliente(Q_Nota_Entrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger());
    detalhe->AlteraRegistro(&Q_Nota_Entrada);
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo() {
    delete Dados_XML;
    // The global may point to a dialog created by another register, so it is deleted only when
    // this one owns it.
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->Owner() == this) delete F_Nota_Entrada_Detalhe_Novo;
    if (F_Nota_Entrada_Novo == this) F_Nota_Entrada_Novo = nullptr;
}

void TF_Nota_Entrada_Novo::ConfiguraIdHTTP(const QVariant& codigoEmpresa) {
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigoEmpresa);
    Q_ParametrosEDoc.Open();
    auto texto = [this](const char* c) { return Q_ParametrosEDoc.FieldByName(QString::fromLatin1(c))->AsString(); };
    // A missing password stops here, before ServerURL and IdHTTP1 change, so an earlier
    // configuration stays whole. The query then remains open, which the Close at the top of the
    // next call handles.
    if (texto("XML_SENHA").isEmpty()) throw rtl::Exception(QStringLiteral("Atenção! Senha não configurada!"));
    ServerURL = MontaServerURL(texto("XML_HOST"), texto("XML_PORTA"));
    IdHTTP1.Configura(texto("CNPJ"), texto("XML_GRUPO"), texto("XML_USUARIO"), texto("XML_SENHA"));
    Q_ParametrosEDoc.Close();
}

void TF_Nota_Entrada_Novo::B_ImportaXMLClick(ui::Component&) {
    Q_Empresa.Close();
    Q_Empresa.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaAtual());
    Q_Empresa.Open();
    const QVariant empresa = Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    // Configured on each click, for the current company; an exception here keeps the import dialog
    // from opening.
    ConfiguraIdHTTP(empresa);
    Dados_XML->ImportaXML(empresa);
}

namespace {
// A payable title created while the register is open on a note belongs to the note in its header detail.
const bool notaEntradaTituloPagar = [] {
    // The constant exists only so that this assignment runs during static initialisation. The hook
    // looks at the globals on each call and returns null unless the detail dialog has an open,
    // non-empty note.
    NotaEntradaAbertaTituloPagar() = []() -> data::Dataset* {
        if (!F_Nota_Entrada_Novo || !F_Nota_Entrada_Detalhe_Novo) return nullptr;
        data::Query* nota = F_Nota_Entrada_Detalhe_Novo->MainTable;
        return nota && nota->Active() && !nota->IsEmpty() ? nota : nullptr;
    };
    return true;
}();
}  // namespace
