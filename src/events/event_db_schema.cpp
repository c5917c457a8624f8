// The event database's schema: the statements Sql_Create_Db runs at every
// login for the tables the database lacks. Every table is InnoDB in latin1; the three
// tables whose key the server gives start it at 1.
//
// main_tbl's Veh_Date_Indx serves the store's look-up of the events stored
// already (a company's facility, its vehicles, a range of dates): it reads
// the vehicle's events of the log's dates only, not the vehicle's whole
// history, so a store takes as long for a vehicle with a million stored
// events as for one with none.
//
// company_tbl's unique key on Co_Name keeps each company once, also when
// two programs store a company new to the database at the same moment.
//
// main_tbl.Evnt_Data holds event data from -32768 (impacts are signed) to
// 65535 (every other event is unsigned): a 32-bit column, so each value comes
// back as it was stored.
#include "events/event_db.h"

std::vector<SqlSchemaStatement> EvtDb_SchemaStatements(const std::string& dbName) {
  return {
      {",   SQLExecDirect(USE dB) = ", "USE `" + dbName + "`;"},
      {",   SQLExecDirect(chk_list Table) = ",
       "CREATE TABLE IF NOT EXISTS `chk_list_tbl` ("
       "`Co_Id` smallint(5) unsigned NOT NULL,"
       "`Facility` int(10) unsigned NOT NULL,"
       "`Grp_Id` smallint(5) unsigned NOT NULL,"
       "`ChkLst_Items` smallint(5) unsigned DEFAULT NULL,"
       "`ChkLst_txt` varchar(4800) DEFAULT NULL,"
       "PRIMARY KEY (`Co_Id`,`Facility`,`Grp_Id`)"
       ") ENGINE=InnoDB DEFAULT CHARSET=latin1;"},
      {",   SQLExecDirect(company Table) = ",
       "CREATE TABLE IF NOT EXISTS `company_tbl` ("
       "`Co_Id` smallint(5) unsigned NOT NULL AUTO_INCREMENT,"
       "`Co_Name` varchar(32) DEFAULT NULL,"
       "PRIMARY KEY (`Co_Id`),"
       "UNIQUE KEY `Co_Name_Unique` (`Co_Name`),"
       "KEY `Co_Name_Indx` (`Co_Name`)"
       ") ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=latin1;"},
      {",   SQLExecDirect(facility Table) = ",
       "CREATE TABLE IF NOT EXISTS `facility_tbl` ("
       "`Co_Id` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Facility` int(10) unsigned NOT NULL DEFAULT 0,"
       "`Faclty_txt` varchar(32) DEFAULT NULL,"
       "PRIMARY KEY (`Co_Id`,`Facility`),"
       "KEY `Co_Id_Indx` (`Co_Id`)"
       ") ENGINE=InnoDB DEFAULT CHARSET=latin1;"},
      {",   SQLExecDirect(Main Table) = ",
       "CREATE TABLE IF NOT EXISTS `main_tbl` ("
       "`Evnt_Inst` int(10) unsigned NOT NULL AUTO_INCREMENT,"
       "`Co_Id` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Facility` int(10) unsigned NOT NULL DEFAULT 0,"
       "`Veh_ID` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Grp_Id` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Main_Evnt` tinyint(3) unsigned NOT NULL DEFAULT 0,"
       "`Sub_Evnt` tinyint(3) unsigned NOT NULL DEFAULT 0,"
       "`Date` date NOT NULL DEFAULT '0000-00-00',"
       "`Time` time NOT NULL DEFAULT '00:00:00',"
       "`User_Auth` tinyint(3) unsigned NOT NULL DEFAULT 0,"
       "`Oper_ID` int(10) unsigned NOT NULL DEFAULT 0,"
       "`Hr_Meter` int(10) unsigned NOT NULL DEFAULT 0,"
       "`Setngs_Vers` int(10) unsigned NOT NULL DEFAULT 0,"
       "`Evnt_Data` int(11) NOT NULL DEFAULT 0,"
       "PRIMARY KEY (`Evnt_Inst`),"
       "KEY `Setngs_Vers_Indx` (`Setngs_Vers`),"
       "KEY `Unique_Data_Indx` (`Co_Id`,`Facility`,`Veh_ID`,`Main_Evnt`,`Sub_Evnt`,`Date`,`Time`),"
       "KEY `Veh_Date_Indx` (`Co_Id`,`Facility`,`Veh_ID`,`Date`)"
       ") ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=latin1;"},
      {",   SQLExecDirect(Tag_Data Table) = ",
       "CREATE TABLE IF NOT EXISTS `tag_data_tbl` ("
       "`Row_No` int(10) unsigned NOT NULL AUTO_INCREMENT,"
       "`Evnt_Inst` int(10) unsigned DEFAULT NULL,"
       "`Main_Evnt` tinyint(3) unsigned DEFAULT NULL,"
       "`Data_1` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Data_2` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Data_3` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Data_4` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Data_5` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Data_6` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "`Data_7` smallint(5) unsigned NOT NULL DEFAULT 0,"
       "PRIMARY KEY (`Row_No`),"
       "KEY `FK_Evnt_Inst_Indx` (`Evnt_Inst`),"
       "KEY `Main_Evnt_Indx` (`Main_Evnt`),"
       "CONSTRAINT `FK_Evnt_Inst` FOREIGN KEY (`Evnt_Inst`) REFERENCES `main_tbl` (`Evnt_Inst`) "
       "ON DELETE CASCADE ON UPDATE CASCADE"
       ") ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=latin1;"},
      {",   SQLExecDirect(veh_descr Table) = ",
       "CREATE TABLE IF NOT EXISTS `veh_descr_tbl` ("
       "`Co_Id` smallint(5) unsigned NOT NULL,"
       "`Facility` int(10) unsigned NOT NULL,"
       "`Grp_Id` smallint(5) unsigned NOT NULL,"
       "`Veh_txt` varchar(32) DEFAULT NULL,"
       "PRIMARY KEY (`Co_Id`,`Facility`,`Grp_Id`)"
       ") ENGINE=InnoDB DEFAULT CHARSET=latin1;"},
      {",   SQLExecDirect(vin Table) = ",
       "CREATE TABLE IF NOT EXISTS `vin_tbl` ("
       "`Co_Id` smallint(5) unsigned NOT NULL,"
       "`Facility` int(10) unsigned NOT NULL,"
       "`Veh_Id` smallint(5) unsigned NOT NULL,"
       "`VIN` varchar(32) DEFAULT '',"
       "PRIMARY KEY (`Co_Id`,`Facility`,`Veh_Id`)"
       ") ENGINE=InnoDB DEFAULT CHARSET=latin1;"},
  };
}

std::vector<SqlSchemaIndex> EvtDb_SchemaIndexes(const std::string& dbName) {
  return {{"main_tbl", "Veh_Date_Indx",
           "CREATE INDEX IF NOT EXISTS `Veh_Date_Indx` ON `" + dbName +
               "`.`main_tbl` (`Co_Id`,`Facility`,`Veh_ID`,`Date`);"},
          {"company_tbl", "Co_Name_Unique",
           "CREATE UNIQUE INDEX IF NOT EXISTS `Co_Name_Unique` ON `" + dbName + "`.`company_tbl` (`Co_Name`);",
           "SELECT Co_Name FROM `" + dbName + "`.`company_tbl` GROUP BY Co_Name HAVING COUNT(*) > 1 LIMIT 11;"}};
}
