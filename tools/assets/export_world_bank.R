# Writes the country figures of the R package spData as two CSV files:
# world.csv (population, life expectancy and GDP per person of 2014, with
# Natural Earth's area) and worldbank.csv (HDI of 2011; urban population,
# unemployment, population growth and literacy of 2014).
args <- commandArgs(trailingOnly = TRUE)
suppressMessages(library(spData))
data(world, package = "spData")
data(worldbank_df, package = "spData")
world_table <- as.data.frame(world)
world_table$geom <- NULL
write.csv(world_table, file.path(args[1], "world.csv"), row.names = FALSE, fileEncoding = "UTF-8")
write.csv(worldbank_df, file.path(args[1], "worldbank.csv"), row.names = FALSE, fileEncoding = "UTF-8")
