#include "incoming/U_Nota_Entrada_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;

TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_Nota_Entrada_Novo")),
      Q_Nota_Entrada(&Data_Base(), "Q_Nota_Entrada"),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      Q_ParametrosEDoc(&Data_Base(), "Q_ParametrosEDoc") {
    SetCaption(QStringLiteral("Notas de Entrada"));
    Q_Nota_Entrada.SQL().SetText(QStringLiteral(
        "SELECT N.* FROM VELDA_MAT.NOTA_ENTRADA N\n"
        " WHERE N.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND (:SEQUENCIAL_NOTA_ENTRADA IS NULL OR N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
        "   AND (:chave = 0 OR N.SEQUENCIAL_NOTA_ENTRADA = :chave)\n"
        "   AND (:ELIMINAR_FILTRO_DATA = 1 OR N.DATA_ENTRADA BETWEEN :data_inicial AND :data_final)\n"
        "   AND ((NVL(N.SITUACAO, 'A') = 'A' AND :aberta = 'S') OR (N.SITUACAO = 'D' AND :divergente = 'S')\n"
        "     OR (N.SITUACAO = 'F' AND :fechada = 'S') OR (N.SITUACAO = 'W' AND :advertencia = 'S')\n"
        "     OR (N.SITUACAO = 'C' AND :cancelada = 'S') OR (N.SITUACAO = 'N' AND :denegada = 'S'))"));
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
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo() {
    delete Dados_XML;
    if (F_Nota_Entrada_Novo == this) F_Nota_Entrada_Novo = nullptr;
}

void TF_Nota_Entrada_Novo::ConfiguraIdHTTP(const QVariant& codigoEmpresa) {
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigoEmpresa);
    Q_ParametrosEDoc.Open();
    auto texto = [this](const char* c) { return Q_ParametrosEDoc.FieldByName(QString::fromLatin1(c))->AsString(); };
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
    ConfiguraIdHTTP(empresa);
    Dados_XML->ImportaXML(empresa);
}
