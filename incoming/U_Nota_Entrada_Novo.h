#pragma once
// The incoming-invoice register as the XML import uses it: its note and company queries, the session its
// screens run their transaction on, the document-manager client configured as the entry dialog's, and the
// one entry dialog, created and released with the register.

#include <QString>
#include <QVariant>

#include "core/C_Single_Form5.h"
#include "incoming/U_IdHTTPManager.h"
#include "platform/data/Query.h"

class TF_Dados_XML_Novo;

class TF_Nota_Entrada_Novo : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Novo"); }

    data::Query Q_Nota_Entrada;
    data::Query Q_Empresa;
    data::Query Q_ParametrosEDoc;
    bool telaChamadaNotaEntrada = false;
    QString v_numero_titulo;
    TIdHTTPManager IdHTTP1;
    QString ServerURL;
    TF_Dados_XML_Novo* Dados_XML = nullptr;
    ui::SpeedButton* B_ImportaXML;

    // The client of the document-manager service from VELDA_NFE.PARAMETROS of the company.
    void ConfiguraIdHTTP(const QVariant& codigoEmpresa);
    // Opens the entry dialog for the register's company.
    void B_ImportaXMLClick(ui::Component& sender);
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;
